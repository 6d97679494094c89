import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A large selectable card: symbol, title and detail; accent-tinted with an accent border when `selected`.
// One accessibility element, a button named "title, detail".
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
    Accessible.checkable: true
    Accessible.checked: root.selected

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
