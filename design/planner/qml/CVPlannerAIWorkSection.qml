import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The agent's work on the item: its state and the context the agent gets.
CVPlannerEditorSection {
    id: root

    required property CVPlannerEditorForm form

    rowsEnabled: !root.form.isLocked
    header: "AI work"
    footer: root.form.aiWorkFooter

    CVPlannerPickerRow {
        Layout.fillWidth: true
        title: qsTr("AI work")
        showsIndicator: true
        indicator: root.form.aiWorkIndicator
        model: root.form.aiWorkLabels
        currentIndex: root.form.aiWorkIndex
        onActivated: index => root.form.aiWorkIndex = index
    }
    CVPlannerTextArea {
        placeholderText: qsTr("Context for the agent")
        minimumLines: 2
        maximumLines: 10
        text: root.form.aiWorkContext
        onEdited: text => root.form.aiWorkContext = text
    }
}
