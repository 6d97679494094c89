import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The gallery's page of the design foundations: every token and component of the area.
ColumnLayout {
    id: page
    spacing: CVSpacing.l

    Label {
        text: "Foundations"
        font: CVFont.display
        color: CVColor.text
    }

    Label { text: "Colour tokens"; font: CVFont.heading; color: CVColor.text }
    Flow {
        Layout.fillWidth: true
        spacing: CVSpacing.s
        Repeater {
            model: ["bg", "panel", "raised", "sunk", "hair", "hair2", "text", "text2", "text3", "accent",
                "accentLo", "accentSoft", "teal", "amber", "green", "red", "violet", "greenText", "amberText",
                "redText", "rail", "termBg", "termBg2", "termLine", "termText", "termDim", "termGreen", "termCyan",
                "termAmber", "termRed", "termPurple"]
            delegate: Column {
                required property string modelData
                spacing: CVSpacing.xs
                width: 76
                Rectangle {
                    width: 76
                    height: 32
                    radius: CVRadius.control
                    color: CVColor[modelData]
                    border.width: CVRadius.hairWidth
                    border.color: CVColor.hair
                }
                Label { text: modelData; font: CVFont.caption; color: CVColor.text2 }
            }
        }
    }
    Rectangle {
        Layout.preferredWidth: 240
        Layout.preferredHeight: 32
        radius: CVRadius.card
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: CVColor.accentGradient[0] }
            GradientStop { position: 0.5; color: CVColor.accentGradient[1] }
            GradientStop { position: 1; color: CVColor.accentGradient[2] }
        }
        Label {
            anchors.centerIn: parent
            text: "accentGradient"
            font: CVFont.caption
            color: "white"
        }
    }

    Label { text: "Chart palette"; font: CVFont.heading; color: CVColor.text }
    Row {
        spacing: CVSpacing.xs
        Repeater {
            model: CVChartPalette.categorical
            delegate: Rectangle { required property color modelData; width: 40; height: 20; color: modelData }
        }
        Item { width: CVSpacing.l; height: 1 }
        Repeater {
            model: CVChartPalette.ordinalRamp
            delegate: Rectangle { required property color modelData; width: 40; height: 20; color: modelData }
        }
        Item { width: CVSpacing.l; height: 1 }
        Rectangle { width: 40; height: 20; color: CVChartPalette.sequentialTrack }
    }

    Label { text: "Type"; font: CVFont.heading; color: CVColor.text }
    Repeater {
        model: ["display", "title", "heading", "body", "secondary", "caption", "mono"]
        delegate: Label {
            required property string modelData
            text: modelData + " — The quick brown fox jumps over 1234567890"
            font: CVFont[modelData]
            color: CVColor.text
        }
    }

    Label { text: "Spacing and radius"; font: CVFont.heading; color: CVColor.text }
    Row {
        spacing: CVSpacing.l
        Repeater {
            model: ["xs", "s", "m", "l", "xl", "xxl", "screenInset", "row"]
            delegate: Column {
                required property string modelData
                spacing: CVSpacing.xs
                Rectangle { width: CVSpacing[modelData]; height: CVSpacing[modelData]; color: CVColor.accent }
                Label { text: modelData; font: CVFont.caption; color: CVColor.text2 }
            }
        }
        Repeater {
            model: ["control", "card", "sheet"]
            delegate: Column {
                required property string modelData
                spacing: CVSpacing.xs
                Rectangle {
                    width: 40
                    height: 28
                    radius: CVRadius[modelData]
                    color: CVColor.panel
                    border.width: CVRadius.hairWidth
                    border.color: CVColor.hair
                }
                Label { text: modelData; font: CVFont.caption; color: CVColor.text2 }
            }
        }
    }

    Label { text: "Symbols"; font: CVFont.heading; color: CVColor.text }
    Flow {
        Layout.fillWidth: true
        spacing: CVSpacing.s
        Repeater {
            model: CVSymbols.names
            delegate: Column {
                required property string modelData
                width: 104
                spacing: CVSpacing.xs
                CVSymbolImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: modelData
                    color: CVColor.text2
                    size: 24
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideMiddle
                    text: modelData
                    font: CVFont.caption
                    color: CVColor.text3
                }
            }
        }
    }
}
