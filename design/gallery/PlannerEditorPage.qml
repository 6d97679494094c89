import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import CorvaneDesignSamples

// The gallery's page of the planner item editor: standalone and embedded, an existing and a new item, and a
// locked one, over a host that answers every request at once. Each is shorter than its form, which scrolls.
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

    Label { text: "The editor's switches: on, off, on and disabled"; font: CVFont.caption; color: CVColor.text3 }
    Rectangle {
        implicitWidth: switches.implicitWidth + 32
        implicitHeight: switches.implicitHeight + 16
        radius: 8
        color: CVColor.raised
        border.color: CVColor.hair
        RowLayout {
            id: switches
            anchors.centerIn: parent
            spacing: 24
            CVPlannerSwitch { text: "On"; checked: true }
            CVPlannerSwitch { text: "Off" }
            CVPlannerSwitch { text: "Disabled"; checked: true; enabled: false }
        }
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
            Layout.preferredHeight: 1100
            controller: sample.make({isTrashed: true, iconURL: sample.makeIcon("#E0463A")})
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 16
            CVPlannerEditor {
                Layout.fillWidth: true
                Layout.preferredHeight: 340
                controller: sample.make({isNew: true, embedded: true, title: ""})
            }
            Label { text: "Locked: the service is unreachable"; font: CVFont.caption; color: CVColor.text3 }
            CVPlannerEditor {
                Layout.fillWidth: true
                Layout.preferredHeight: 340
                controller: sample.make({unavailableReason: "Offline \u2014 changes can't be sent right now",
                                         taskCount: 1})
            }
        }
    }
}
