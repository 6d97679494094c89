import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The editor's top bar: standalone, Cancel, the title and Save; embedded, Save alone at the trailing edge.
RowLayout {
    id: root

    required property CVPlannerEditorForm form
    readonly property CVPlannerEditorController controller: root.form.controller

    spacing: 8

    CVPlannerLinkButton {
        objectName: "cancelButton"
        visible: root.form.showsCancel
        text: qsTr("Cancel")
        onClicked: root.controller.cancel()
    }
    Label {
        visible: root.form.showsCancel
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: qsTr(root.form.navigationTitle)
        textFormat: Text.PlainText
        font: CVFont.headline
        color: CVColor.text
        Accessible.role: Accessible.Heading
    }
    Item { visible: !root.form.showsCancel; Layout.fillWidth: true }
    CVPlannerLinkButton {
        objectName: "saveButton"
        enabled: root.form.canSave
        text: qsTr("Save")
        font.family: CVFont.body.family
        font.pixelSize: CVFont.body.pixelSize
        font.bold: true
        onClicked: root.controller.save()
    }
}
