import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The message views' button, tinted with the accent: `prominent` fills it with white text, otherwise a soft
// accent fill with accent text. Regular control size; Space and Return press it. White on the accent and the
// accent on a light surface stay under 4.5:1, so text sits on accentLo and light text takes accentLo; on the
// dark surfaces an accentLo face is under 3:1, so an accent edge marks it there.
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
        color: root.prominent ? "white" : (CVAppearance.isDark ? CVColor.accent : CVColor.accentLo)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitHeight: 22
        radius: CVRadius.control
        color: root.prominent ? CVColor.accentLo : CVColor.accentSoft
        opacity: root.down ? 0.8 : 1
        border.width: root.visualFocus ? 2 : (root.prominent && CVAppearance.isDark ? 1 : 0)
        border.color: root.visualFocus ? CVColor.accentLo : CVColor.accent
    }
}
