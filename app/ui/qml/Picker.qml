import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The screens' pop-up picker, edged like DefaultButton so it reads as a control on every surface.
ComboBox {
    id: control

    background: Rectangle {
        implicitWidth: 140
        implicitHeight: 28
        radius: 6
        // Drawn without smoothing so the 1-pixel edge stays one whole pixel wherever the layout puts it.
        antialiasing: false
        color: control.down ? CVColor.sunk : control.palette.button
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? control.palette.highlight : control.palette.mid
    }
}
