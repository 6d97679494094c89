import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The screens' button in the default style. The raised face alone matches the page and the panels, so a border
// in the palette's `mid` marks it on every surface; its disabled colours dim both the border and the text.
Button {
    id: control

    font: CVFont.body
    padding: 8
    leftPadding: 16
    rightPadding: 16

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 28
        radius: 6
        // Drawn without smoothing so the 1-pixel edge stays one whole pixel wherever the layout puts it.
        antialiasing: false
        color: control.down ? CVColor.sunk : control.palette.button
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? control.palette.highlight : control.palette.mid
    }
}
