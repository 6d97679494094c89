import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The wizard's three-step indicator: a 3-high capsule per step, accent up to `current`, hairline after, with
// the step's name below (semibold for the current one). One accessibility element: "Step 2 of 3, Network".
RowLayout {
    id: root

    property int current: 0

    Layout.fillWidth: true
    spacing: 8
    Accessible.role: Accessible.ProgressBar
    Accessible.name: ChromeRules.stepTrackLabel(root.current)

    Repeater {
        model: ChromeRules.stepNames

        ColumnLayout {
            id: cell
            required property int index
            required property string modelData
            readonly property bool isCurrent: ChromeRules.stepIsCurrent(cell.index, root.current)

            objectName: "stepCell" + cell.index
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 6

            Rectangle {
                objectName: "stepCapsule"
                Layout.fillWidth: true
                Layout.preferredHeight: 3
                radius: 1.5
                color: ChromeRules.stepReached(cell.index, root.current) ? CVColor.accent : CVColor.hair
            }

            Label {
                objectName: "stepName"
                text: cell.modelData
                font: CVFont.system(11, cell.isCurrent ? Font.DemiBold : Font.Normal)
                color: cell.isCurrent ? CVColor.text : CVColor.text2
                Accessible.ignored: true
            }
        }
    }
}
