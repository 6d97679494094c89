import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// One metric tile: the value large, its label small below it. `value` is a text, a whole number (a count,
// grouped by the locale) or nothing; a tile without a value is hidden and takes no place.
ColumnLayout {
    id: root

    property string label
    property var value

    visible: tile.shown
    spacing: 2

    CVMetricModel {
        id: tile
        label: root.label
        value: root.value
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: tile.accessibilityLabel

    Label {
        objectName: "metricValue"
        text: tile.text
        textFormat: Text.PlainText
        font: CVFont.monospacedDigits(CVFont.title)
        color: CVColor.text
        Accessible.ignored: true
    }
    Label {
        text: tile.label
        textFormat: Text.PlainText
        font: CVFont.caption
        color: CVColor.text2
        Accessible.ignored: true
    }
}
