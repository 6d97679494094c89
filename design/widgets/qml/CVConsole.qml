import QtQuick
import QtQuick.Controls
import CorvaneDesign

// A read-only console box: the text line by line in the terminal colours, selectable, scrolling when the
// lines exceed `maxVisibleLines` (20 points a line plus 24 for the insets; absent: no cap). A console without
// lines shows nothing and takes no space.
Item {
    id: root

    property string text
    property var maxVisibleLines
    // The text's lines; a host may set them directly.
    property var lines: CVWidgetTexts.consoleLines(root.text)

    readonly property bool shows: CVWidgetTexts.consoleShows(root.lines)

    visible: root.shows
    implicitWidth: 320
    implicitHeight: root.shows ? Math.min(column.implicitHeight + 24,
                                       CVWidgetTexts.consoleMaximumHeight(root.maxVisibleLines)) : 0

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: CVColor.rail
    }

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 24
        interactive: contentHeight > height
        boundsBehavior: interactive ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        // Shown for as long as there is more text than the box holds: the only cue that it scrolls. A box
        // not yet sized holds nothing yet.
        ScrollBar.vertical: ScrollBar {
            objectName: "consoleScrollBar"
            policy: flick.height > 0 && flick.contentHeight > flick.height ? ScrollBar.AlwaysOn
                                                                          : ScrollBar.AsNeeded
        }

        Column {
            id: column
            x: 12
            y: 12
            width: flick.width - 24
            spacing: 1
            Repeater {
                model: root.lines
                TextEdit {
                    required property string modelData
                    width: column.width
                    text: CVWidgetTexts.consoleDisplayText(modelData)
                    font: CVFont.mono
                    color: CVColor.termText
                    selectionColor: CVColor.accent
                    selectedTextColor: CVColor.bg
                    wrapMode: TextEdit.Wrap
                    readOnly: true
                    selectByMouse: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData
                }
            }
        }
    }
}
