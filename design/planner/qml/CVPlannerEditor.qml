import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The planner item editor over its host's CVPlannerEditorController. Standalone it brings its own bar with
// the title, Cancel and Save; embedded it brings Save alone and leaves the title to the host's container.
// Sections 3-8 lock as a whole while the editor is locked; the rest lock control by control. Each section is
// its own component over the form; they scroll in one list under the bar.
Control {
    id: root

    required property CVPlannerEditorController controller
    readonly property CVPlannerEditorForm form: form
    readonly property string navigationTitle: form.navigationTitle

    implicitWidth: 560
    // Its whole height when the host leaves it free; given less, the sections scroll.
    implicitHeight: bar.implicitHeight + list.implicitHeight + 36
    padding: 0
    // The controls follow the appearance through the palette; the tint is the accent.
    palette.window: CVColor.raised
    palette.windowText: CVColor.text
    palette.base: CVColor.raised
    palette.text: CVColor.text
    palette.button: CVColor.sunk
    palette.buttonText: CVColor.text
    palette.light: CVColor.raised
    palette.mid: CVColor.hair
    palette.dark: CVColor.text3
    palette.midlight: CVColor.hair
    palette.highlight: CVColor.accent
    palette.highlightedText: "white"
    background: Rectangle {
        color: CVColor.panel
        radius: 8
        border.color: CVColor.hair
    }

    CVPlannerEditorForm {
        id: form
        controller: root.controller
    }

    contentItem: Item {
        CVPlannerEditorBar {
            id: bar
            objectName: "editorToolbar"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            form: form
        }

        // The sections scroll in their own list under the bar, so Cancel and Save stay in view.
        Flickable {
            id: formList
            objectName: "formList"
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; topMargin: 12 }
            clip: true
            contentWidth: width
            contentHeight: list.implicitHeight + 12
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: formList.contentHeight > formList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            ColumnLayout {
                id: list
                x: 12
                width: formList.width - 24
                spacing: 16

                CVPlannerNoteSection {
                    objectName: "unavailableSection"
                    Layout.fillWidth: true
                    visible: form.showsUnavailableNote
                    status: form.unavailableStatus
                    text: form.unavailableText
                }
                CVPlannerNoteSection {
                    objectName: "resultSection"
                    Layout.fillWidth: true
                    visible: form.showsResultNote
                    status: form.resultStatus
                    text: form.resultText
                }
                CVPlannerItemSection { objectName: "itemSection"; Layout.fillWidth: true; form: form }
                CVPlannerClassificationSection {
                    objectName: "classificationSection"
                    Layout.fillWidth: true
                    form: form
                }
                CVPlannerProductSection { objectName: "productSection"; Layout.fillWidth: true; form: form }
                CVPlannerReleaseSection { objectName: "releaseSection"; Layout.fillWidth: true; form: form }
                CVPlannerScheduleSection { objectName: "scheduleSection"; Layout.fillWidth: true; form: form }
                CVPlannerAIWorkSection { objectName: "aiWorkSection"; Layout.fillWidth: true; form: form }
                CVPlannerPostSection { objectName: "postSection"; Layout.fillWidth: true; form: form }
                CVPlannerTasksSection { objectName: "tasksSection"; Layout.fillWidth: true; form: form }
                CVPlannerSourceSection { objectName: "sourceSection"; Layout.fillWidth: true; form: form }
                CVPlannerTrashSection { objectName: "trashSection"; Layout.fillWidth: true; form: form }
            }
        }
    }

    // A control reached with Tab scrolls into view.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem
            let inside = item
            while (inside !== null && inside !== formList.contentItem)
                inside = inside.parent
            if (item === null || inside === null)
                return
            const top = item.mapToItem(formList.contentItem, 0, 0).y
            const bottom = top + item.height
            if (top < formList.contentY)
                formList.contentY = Math.max(0, top - 8)
            else if (bottom > formList.contentY + formList.height)
                formList.contentY = Math.min(formList.contentHeight - formList.height, bottom - formList.height + 8)
        }
    }
}
