import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The standard trailing value of a row: the text in secondary size and tertiary colour; nothing at all when
// the value is absent or empty.
Label {
    id: root

    property var value

    visible: CVOptional.hasText(root.value)
    text: CVOptional.text(root.value)
    textFormat: Text.PlainText
    font: CVFont.secondary
    color: CVColor.text3
}
