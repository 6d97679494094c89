import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The planner editor's tasks: the rows and the new-task row, or the note for an item not yet created.
CVPlannerEditorSection {
    id: root

    required property CVPlannerEditorForm form
    readonly property CVPlannerEditorController controller: root.form.controller

    header: root.form.tasksHeader

    Label {
        objectName: "tasksNote"
        visible: !root.form.showsTaskList
        Layout.fillWidth: true
        text: qsTr("Tasks can be added once this item exists. Save it first.")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: CVFont.subheadline
        color: CVColor.text3
    }

    ColumnLayout {
        objectName: "taskList"
        visible: root.form.showsTaskList
        Layout.fillWidth: true
        spacing: 0

        Repeater {
            id: rows
            model: root.form.showsTaskList ? root.form.tasks : null
            delegate: CVPlannerTaskRow {
                id: row
                Layout.fillWidth: true
                locked: root.form.isLocked
                onToggle: root.controller.toggleTaskDone(root.form.itemID, row.taskID)
                onTitleEdited: text => root.controller.setTaskTitle(row.taskID, text)
                onTitleSubmitted: root.controller.commitTaskTitle(root.form.itemID, row.taskID)
                onRemove: root.controller.removeTask(root.form.itemID, row.taskID)
                onRemoveAtOffsets: root.controller.removeTasks([row.index])
                onDropped: dy => root.form.dropTask(row.index, dy, row.height)
            }
        }

        RowLayout {
            objectName: "newTaskRow"
            enabled: !root.form.isLocked
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 8
            CVSymbolImage { name: "plus.circle"; color: CVColor.accent }
            TextField {
                objectName: "newTaskField"
                Layout.fillWidth: true
                text: root.form.newTaskTitle
                placeholderText: qsTr("Add a task")
                placeholderTextColor: CVColor.text3
                font: CVFont.body
                color: CVColor.text
                background: null
                leftPadding: 0
                Accessible.name: qsTr("Add a task")
                onTextEdited: root.form.newTaskTitle = text
                onAccepted: root.controller.addTask(root.form.itemID)
            }
            CVPlannerLinkButton {
                objectName: "addTaskButton"
                visible: root.form.showsAddButton
                text: qsTr("Add")
                font: CVFont.subheadline
                onClicked: root.controller.addTask(root.form.itemID)
            }
        }
    }
}
