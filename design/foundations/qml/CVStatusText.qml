import QtQuick
import QtQuick.Controls
import CorvaneDesign

// A status dot and a text in the status's text colour: `text` when given (an empty text stays empty), else
// the status's label. One accessibility element named by the shown text. Given a width narrower than the
// text (a layout filling its column), the text wraps within it and the dot stays centred beside it.
Item {
    id: root

    property int status: CVStatus.Idle
    property var text
    property font font: CVFont.body
    readonly property string shownText: CVStatus.displayText(root.status, root.text)

    implicitWidth: label.x + label.implicitWidth
    implicitHeight: Math.max(dot.height, label.height)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.shownText

    CVStatusDot {
        id: dot
        anchors.verticalCenter: parent.verticalCenter
        status: root.status
    }
    Label {
        id: label
        objectName: "statusTextLabel"
        x: dot.width + 6
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - label.x)
        text: root.shownText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: root.font
        color: CVColor[CVStatus.colorToken(root.status)]
        Accessible.ignored: true
    }
}
