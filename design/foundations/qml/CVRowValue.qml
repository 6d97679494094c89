import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The standard trailing value of a row: the text in secondary size with digits of equal width, in tertiary colour; nothing at all when
// the value is absent or empty.
Label {
    id: root

    property var value

    visible: CVOptional.hasText(root.value)
    text: CVOptional.text(root.value)
    textFormat: Text.PlainText
    font: CVFont.monospacedDigits(CVFont.secondary)
    color: CVColor.text3
}
