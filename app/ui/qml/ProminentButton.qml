import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The screens' prominent (default-action) button: white text on the accent colour, dimmed while disabled.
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
        color: control.down ? CVColor.accentLo : CVColor.accent
        border.width: control.visualFocus ? 2 : 0
        border.color: CVColor.accentSoft
    }
}
