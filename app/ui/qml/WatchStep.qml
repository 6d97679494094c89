import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// One numbered step of the watch screen: the number, bold in a 14-wide column, level with the first line of
// the step's content (both are body text, so their tops align their first baselines), 12 before the content.
// The content is placed by hand and sized to the step's width: wrapped text inside nested layouts kept the
// height of an earlier, narrower pass.
Item {
    id: root

    property int number
    default property alias content: slot.data

    Layout.fillWidth: true
    implicitHeight: Math.max(numberLabel.implicitHeight, slot.childrenRect.height)

    Label {
        id: numberLabel
        width: 14
        text: root.number
        horizontalAlignment: Text.AlignHCenter
        font: CVFont.system(CVFont.body.pixelSize, Font.Bold)
        color: CVColor.text
    }

    Item {
        id: slot
        x: numberLabel.width + 12
        width: root.width - x
        height: childrenRect.height
    }
}
