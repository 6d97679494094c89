import QtQuick
import QtQuick.Controls
import CorvaneDesign

// A borderless text button in `tint` (the accent unless told), dimmed while disabled.
Button {
    id: root

    property color tint: CVColor.accent

    flat: true
    font: CVFont.body
    Accessible.name: root.text
    contentItem: Label {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.tint
        opacity: root.enabled ? 1 : 0.4
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }
}
