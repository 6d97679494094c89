import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The planner item editor over its host's CVPlannerEditorController. Standalone it brings its own bar with
// the title, Cancel and Save; embedded it brings Save alone and leaves the title to the host's container.
// Sections 3-8 lock as a whole while the editor is locked; the rest lock control by control. Each section is
// its own component over the form.
Control {
    id: root

    required property CVPlannerEditorController controller
    readonly property CVPlannerEditorForm form: form
    readonly property string navigationTitle: form.navigationTitle

    implicitWidth: 560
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

        ColumnLayout {
            id: list
            anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 12 }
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
            CVPlannerClassificationSection { objectName: "classificationSection"; Layout.fillWidth: true; form: form }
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
