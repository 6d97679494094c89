import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The item's type, status and visibility.
CVPlannerEditorSection {
    id: root

    required property CVPlannerEditorForm form

    rowsEnabled: !root.form.isLocked
    header: "Classification"
    footer: root.form.classificationFooter

    CVPlannerPickerRow {
        Layout.fillWidth: true
        title: qsTr("Type")
        model: root.form.itemTypeLabels
        currentIndex: root.form.itemTypeIndex
        onActivated: index => root.form.itemTypeIndex = index
    }
    CVPlannerPickerRow {
        Layout.fillWidth: true
        title: qsTr("Status")
        showsIndicator: true
        indicator: root.form.statusIndicator
        model: root.form.statusLabels
        currentIndex: root.form.statusIndex
        onActivated: index => root.form.statusIndex = index
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 4
        Label { text: qsTr("Visibility"); textFormat: Text.PlainText; font: CVFont.caption; color: CVColor.text3 }
        CVPlannerSegmentedPicker {
            title: qsTr("Visibility")
            labels: root.form.visibilityLabels
            currentIndex: root.form.visibilityIndex
            onActivated: index => root.form.visibilityIndex = index
        }
    }
}
