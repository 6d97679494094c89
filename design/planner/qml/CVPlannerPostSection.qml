import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The post linked to the item: the picker locks with the editor; opening the post stays possible.
CVPlannerEditorSection {
    id: root

    required property CVPlannerEditorForm form
    readonly property CVPlannerEditorController controller: root.form.controller

    header: "Post"

    CVPlannerPickerRow {
        objectName: "linkedPostPicker"
        Layout.fillWidth: true
        enabled: !root.form.isLocked
        title: qsTr("Linked post")
        model: root.form.postLabels
        currentIndex: root.form.postIndex
        onActivated: index => root.form.postIndex = index
    }
    CVPlannerLinkButton {
        objectName: "openPostButton"
        visible: root.form.showsPostButtons
        text: qsTr("Open post")
        font: CVFont.subheadline
        onClicked: root.controller.openLinkedPost(root.form.linkedPostID)
    }
    CVPlannerLinkButton {
        objectName: "unlinkPostButton"
        visible: root.form.showsPostButtons
        enabled: !root.form.isLocked
        text: qsTr("Unlink post")
        font: CVFont.subheadline
        tint: CVColor.red
        onClicked: root.controller.removePostLink(root.form.linkedPostID)
    }
}
