import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A labelled value row: the title at the leading edge, the value in the secondary text colour.
RowLayout {
    id: root

    property string title
    property string value
    property bool monospacedDigits: false
    property color valueColor: CVColor.text2

    Layout.fillWidth: true
    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: root.title + ", " + root.value

    Label { text: root.title; textFormat: Text.PlainText; font: CVFont.body; color: CVColor.text; Accessible.ignored: true }
    Item { Layout.fillWidth: true }
    Label {
        objectName: "valueText"
        text: root.value
        textFormat: Text.PlainText
        font: root.monospacedDigits ? CVFont.monospacedDigits(CVFont.body) : CVFont.body
        color: root.valueColor
        Accessible.ignored: true
    }
}
