import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A large selectable card: symbol, title and detail; accent-tinted with an accent border when `selected`.
// One accessibility element, a button named "title, detail", checked and selected when `selected`.
AbstractButton {
    id: root

    property string symbol
    property string detail
    property bool selected: false

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    padding: 16
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.text + ", " + root.detail
    Accessible.selectable: true
    Accessible.selected: root.selected
    // A button resets its accessible checked state from its own when accessibility comes on, so the card is
    // a checkable button whose state is the model's choice. A click flips `checked` by itself: the binding
    // comes back at once, and the model's answer to the click moves it.
    checkable: true
    checked: root.selected
    onToggled: root.checked = Qt.binding(() => root.selected)

    contentItem: ColumnLayout {
        spacing: 8

        CVSymbolImage {
            Layout.preferredHeight: 26
            name: root.symbol
            color: root.selected ? CVColor.accent : CVColor.text2
            font: CVFont.system(22, Font.Normal)
            Accessible.ignored: true
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            font: CVFont.heading
            color: CVColor.text
            Accessible.ignored: true
        }
        Label {
            Layout.fillWidth: true
            text: root.detail
            wrapMode: Text.Wrap
            font: CVFont.secondary
            color: CVColor.text2
            Accessible.ignored: true
        }
    }

    background: Rectangle {
        radius: 8
        color: root.selected ? Qt.alpha(CVColor.accent, 0.06) : CVColor.panel
        border.color: root.selected ? CVColor.accent : (root.visualFocus ? CVColor.accentSoft : CVColor.hair)
        border.width: root.selected ? 1.5 : 1
    }
}
