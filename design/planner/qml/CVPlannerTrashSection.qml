import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// "Restore item" and "Delete item", each behind its confirmation. Exists only while the form says so.
CVPlannerEditorSection {
    id: root

    required property CVPlannerEditorForm form
    readonly property CVPlannerEditorController controller: root.form.controller
    // The item as it was when the section was built.
    readonly property string itemID: root.form.itemID

    visible: root.form.showsTrashSection
    footer: root.form.trashFooter

    CVPlannerLinkButton {
        objectName: "restoreItemButton"
        visible: root.form.showsRestore
        enabled: !root.form.isLocked
        text: qsTr("Restore item")
        onClicked: root.controller.beginRestore()
    }
    CVPlannerLinkButton {
        objectName: "deleteItemButton"
        visible: root.form.showsDelete
        enabled: !root.form.isLocked
        text: qsTr("Delete item")
        tint: CVColor.red
        onClicked: root.controller.beginDelete()
    }

    CVPlannerConfirmation {
        objectName: "deleteConfirmation"
        shown: root.form.confirmingDelete && root.form.showsTrashSection
        title: qsTr("Delete this item?")
        message: qsTr("It moves to the trash and stays recoverable for 30 days.")
        confirmText: qsTr("Delete")
        confirmIsDestructive: true
        cancelText: qsTr("Keep it")
        onConfirmed: root.controller.deleteItem(root.itemID)
        onDismissed: root.form.confirmingDelete = false
    }
    CVPlannerConfirmation {
        objectName: "restoreConfirmation"
        shown: root.form.confirmingRestore && root.form.showsTrashSection
        title: qsTr("Restore this item?")
        message: qsTr("It goes back to the planner where it was.")
        confirmText: qsTr("Restore")
        cancelText: qsTr("Leave it")
        onConfirmed: root.controller.restoreItem(root.itemID)
        onDismissed: root.form.confirmingRestore = false
    }
}
