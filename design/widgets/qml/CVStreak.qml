import QtQuick
import QtQuick.Layouts
import CorvaneDesign

// A badge counting consecutive weeks beside a flame; nothing at all under two weeks.
RowLayout {
    id: root

    readonly property int minimumWeeks: 2

    property int weeks
    property var detail

    readonly property bool isHidden: CVWidgetTexts.isStreakHidden(root.weeks)

    visible: !root.isHidden
    spacing: 6

    Accessible.role: Accessible.StaticText
    Accessible.name: CVWidgetTexts.streakLabel(root.weeks, root.detail)

    CVSymbolImage { name: "flame"; font: CVFont.caption; color: CVColor.accent }
    Text {
        text: CVWidgetTexts.streakText(root.weeks)
        textFormat: Text.PlainText
        font: CVFont.caption
        color: CVColor.text2
        Accessible.ignored: true
    }
    Text {
        visible: CVOptional.hasText(root.detail)
        text: CVOptional.text(root.detail)
        textFormat: Text.PlainText
        font: CVFont.caption
        color: CVColor.text3
        Accessible.ignored: true
    }
}
