import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The label of the Status and AI work pickers: the value's status dot and the picker's title.
Row {
    id: root

    property int status: CVStatus.Idle
    property string title

    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: root.title

    CVStatusDot {
        anchors.verticalCenter: parent.verticalCenter
        status: root.status
    }
    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        font: CVFont.body
        color: CVColor.text
        Accessible.ignored: true
    }
}
