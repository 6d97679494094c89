import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A date-only picker: a button showing the day, opening a month grid. The day is shown, never written here;
// choosing a day emits `chosen` (month 1-12), and the host decides what the day means.
RowLayout {
    id: root

    property string title
    property int year
    property int month  // 1-12
    property int dayOfMonth
    property string dayText
    signal chosen(int year, int month, int day)

    spacing: 8

    Label {
        text: root.title
        textFormat: Text.PlainText
        font: CVFont.body
        color: CVColor.text
        Accessible.ignored: true
    }
    Item { Layout.fillWidth: true }
    Button {
        id: button
        objectName: "datePickerButton"
        text: root.dayText
        font: CVFont.body
        Accessible.name: root.title + ", " + root.dayText
        onClicked: {
            grid.month = root.month - 1
            grid.year = root.year
            popup.open()
        }
    }

    Popup {
        id: popup
        objectName: "datePickerPopup"
        parent: button
        y: button.height + 4
        x: button.width - width
        padding: 8
        modal: false
        focus: true
        background: Rectangle {
            radius: 8
            color: CVColor.raised
            border.color: CVColor.hair
        }
        contentItem: ColumnLayout {
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                ToolButton {
                    text: "\u2039"
                    Accessible.name: "Previous month"
                    onClicked: {
                        if (grid.month === 0) { grid.month = 11; grid.year -= 1 } else { grid.month -= 1 }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: grid.title
                    textFormat: Text.PlainText
                    font: CVFont.headline
                    color: CVColor.text
                }
                ToolButton {
                    text: "\u203a"
                    Accessible.name: "Next month"
                    onClicked: {
                        if (grid.month === 11) { grid.month = 0; grid.year += 1 } else { grid.month += 1 }
                    }
                }
            }
            DayOfWeekRow {
                locale: grid.locale
                Layout.fillWidth: true
                font: CVFont.caption
            }
            MonthGrid {
                id: grid
                Layout.fillWidth: true
                font: CVFont.body
                delegate: Label {
                    required property var model
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: model.month === grid.month ? 1 : 0.35
                    text: model.day
                    textFormat: Text.PlainText
                    font.bold: model.day === root.dayOfMonth && model.month === root.month - 1
                               && model.year === root.year
                    color: CVColor.text
                }
                // The grid hands out the clicked day at its midnight in UTC; local getters would give the day
                // before west of UTC.
                onClicked: date => {
                    root.chosen(date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate())
                    popup.close()
                }
            }
        }
    }
}
