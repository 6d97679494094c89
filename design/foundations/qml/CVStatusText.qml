import QtQuick
import QtQuick.Controls
import CorvaneDesign

// A status dot and a text in the status's text colour: `text` when given (an empty text stays empty), else
// the status's label. One accessibility element named by the shown text.
Row {
    id: root

    property int status: CVStatus.Idle
    property var text
    property font font: CVFont.body
    readonly property string shownText: CVStatus.displayText(root.status, root.text)

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: root.shownText

    CVStatusDot {
        anchors.verticalCenter: parent.verticalCenter
        status: root.status
    }
    Label {
        objectName: "statusTextLabel"
        anchors.verticalCenter: parent.verticalCenter
        text: root.shownText
        textFormat: Text.PlainText
        font: root.font
        color: CVColor[CVStatus.colorToken(root.status)]
        Accessible.ignored: true
    }
}
