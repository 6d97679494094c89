import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A page of the main window: a scrolling column at most `columnWidth` wide, centred, 32 in from every edge,
// and below it, when `hasFooter`, a hairline and a 60-high footer bar that stays at the window's bottom.
// Children go into the column (spacing 24); `footer` holds the bar's controls (spacing 12).
Item {
    id: root

    property real columnWidth: 640
    property bool hasFooter: false
    default property alias content: column.data
    property alias footer: footerRow.data

    Layout.fillWidth: true
    Layout.fillHeight: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScrollView {
            id: scroll
            objectName: "screenScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            contentHeight: page.implicitHeight
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            Item {
                id: page
                width: scroll.availableWidth
                implicitHeight: column.implicitHeight + 64

                ColumnLayout {
                    id: column
                    objectName: "screenColumn"
                    y: 32
                    width: Math.max(0, Math.min(root.columnWidth, page.width - 64))
                    x: (page.width - width) / 2
                    spacing: 24
                }
            }
        }

        Rectangle {
            objectName: "footerDivider"
            visible: root.hasFooter
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: CVColor.hair
        }

        Rectangle {
            objectName: "footerBar"
            visible: root.hasFooter
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            color: CVColor.panel

            RowLayout {
                id: footerRow
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                spacing: 12
            }
        }
    }
}
