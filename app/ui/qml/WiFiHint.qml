import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// What is wrong with the Wi-Fi rows, after an info symbol.
RowLayout {
    id: root

    property string text

    Layout.fillWidth: true
    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    CVSymbolImage {
        name: "info.circle"
        color: CVColor.text2
        font: CVFont.secondary
        Accessible.ignored: true
    }
    Label {
        Layout.fillWidth: true
        text: root.text
        wrapMode: Text.Wrap
        font: CVFont.secondary
        color: CVColor.text2
        Accessible.ignored: true
    }
}
