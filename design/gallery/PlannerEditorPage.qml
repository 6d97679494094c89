import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import CorvaneDesignSamples

// The gallery's page of the planner item editor: standalone and embedded, an existing and a new item, and a
// locked one, over a host that answers every request at once.
ColumnLayout {
    id: page
    spacing: 12

    PlannerEditorSample { id: sample }

    Label {
        text: "PlannerEditor"
        font.bold: true
        font.pixelSize: 20
        color: CVColor.text
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 16
        rowSpacing: 16

        Label { text: "Standalone, existing item"; font: CVFont.caption; color: CVColor.text3 }
        Label { text: "Embedded, new item"; font: CVFont.caption; color: CVColor.text3 }
        CVPlannerEditor {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            controller: sample.make({isTrashed: true})
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 16
            CVPlannerEditor {
                Layout.fillWidth: true
                controller: sample.make({isNew: true, embedded: true, title: ""})
            }
            Label { text: "Locked: the service is unreachable"; font: CVFont.caption; color: CVColor.text3 }
            CVPlannerEditor {
                Layout.fillWidth: true
                controller: sample.make({unavailableReason: "Offline \u2014 changes can't be sent right now",
                                         taskCount: 1})
            }
        }
    }
}
