import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The release the item ships in, or a version typed by hand.
CVPlannerEditorSection {
    id: root

    required property CVPlannerEditorForm form

    rowsEnabled: !root.form.isLocked
    header: "Release"

    CVPlannerPickerRow {
        Layout.fillWidth: true
        title: qsTr("Release")
        model: root.form.releaseLabels
        currentIndex: root.form.releaseIndex
        onActivated: index => root.form.releaseIndex = index
    }
    TextField {
        visible: root.form.showsCustomVersion
        Layout.fillWidth: true
        placeholderText: qsTr("Version")
        placeholderTextColor: CVColor.text3
        font: CVFont.body
        color: CVColor.text
        text: root.form.customRelease
        onTextEdited: root.form.customRelease = text
    }
}
