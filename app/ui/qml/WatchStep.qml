import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// One numbered step of the watch screen: the number, bold in a 14-wide column, level with the first line of
// the step's content (both are body text, so their tops align their first baselines).
RowLayout {
    id: root

    property int number

    Layout.fillWidth: true
    spacing: 12

    Label {
        Layout.preferredWidth: 14
        Layout.alignment: Qt.AlignTop
        text: root.number
        horizontalAlignment: Text.AlignHCenter
        font: CVFont.system(CVFont.body.pixelSize, Font.Bold)
        color: CVColor.text
    }
}
