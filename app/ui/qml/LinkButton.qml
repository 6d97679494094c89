import QtQuick
import QtQuick.Controls
import CorvaneDesign

// A button drawn as a link: text in the palette's link colour, underlined while hovered, dimmed while disabled.
AbstractButton {
    id: control

    font: CVFont.secondary
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: control.enabled ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: control.text

    contentItem: Label {
        text: control.text
        font.family: control.font.family
        font.pixelSize: control.font.pixelSize
        font.underline: control.hovered || control.visualFocus
        color: control.palette.link
        Accessible.ignored: true
    }
}
