import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The screens' prominent (default-action) button, dimmed while disabled. White text on the accent colour stays
// under 4.5:1 (4.1 light, 3.3 dark), so the face is accentLo; on the dark surfaces that face is under 3:1,
// so an accent edge marks it there.
Button {
    id: control

    font: CVFont.body
    padding: 8
    leftPadding: 16
    rightPadding: 16
    opacity: control.enabled ? 1 : 0.45

    contentItem: Label {
        text: control.text
        font: control.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 28
        radius: 6
        color: control.down ? Qt.darker(CVColor.accentLo, 1.25) : CVColor.accentLo
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? CVColor.accentSoft : (CVAppearance.isDark ? CVColor.accent : CVColor.accentLo)
    }
}
