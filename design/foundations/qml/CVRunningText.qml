import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The running dot and a text in secondary colour, with digits of equal width. One accessibility element named by the text.
Row {
    id: root

    property string text
    property font font: CVFont.body

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    CVRunningDot { anchors.verticalCenter: parent.verticalCenter }
    Label {
        objectName: "runningTextLabel"
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: CVFont.monospacedDigits(root.font)
        color: CVColor.text2
        Accessible.ignored: true
    }
}
