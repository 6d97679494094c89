import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The message views' button, tinted with the accent: `prominent` fills it with the accent and white text,
// otherwise a soft accent fill with accent text. Regular control size; Space and Return press it.
Button {
    id: root

    property bool prominent: false

    font: CVFont.body
    leftPadding: CVSpacing.m
    rightPadding: CVSpacing.m
    topPadding: CVSpacing.xs
    bottomPadding: CVSpacing.xs
    Accessible.name: root.text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    contentItem: Label {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.prominent ? "white" : CVColor.accent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitHeight: 22
        radius: CVRadius.control
        color: root.prominent ? CVColor.accent : CVColor.accentSoft
        opacity: root.down ? 0.8 : 1
        border.width: root.visualFocus ? 2 : 0
        border.color: CVColor.accentLo
    }
}
