import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The item's title, details and notes.
CVPlannerEditorSection {
    id: root

    required property CVPlannerEditorForm form

    rowsEnabled: !root.form.isLocked
    header: "Item"
    footer: qsTr("Details are what the reader of the roadmap sees. Notes stay internal.")

    CVPlannerTextArea {
        objectName: "titleField"
        placeholderText: qsTr("Title")
        textFont: CVFont.title
        minimumLines: 1
        maximumLines: 4
        text: root.form.title
        onEdited: text => root.form.title = text
    }
    CVPlannerTextArea {
        placeholderText: qsTr("Details")
        minimumLines: 3
        maximumLines: 12
        text: root.form.details
        onEdited: text => root.form.details = text
    }
    CVPlannerTextArea {
        placeholderText: qsTr("Notes")
        minimumLines: 2
        maximumLines: 10
        text: root.form.notes
        onEdited: text => root.form.notes = text
    }
}
