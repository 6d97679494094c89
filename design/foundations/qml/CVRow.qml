import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The library's list row: a leading slot 20 wide (a status dot, else a symbol, else no slot at all), the
// title with an optional subtitle (two lines each), flexible space and a trailing accessory: the children
// you give it, or the value text of `value`. Insets of 10 above and below, the container's full width, and a
// hairline along the bottom edge when `showsSeparator`. The whole rectangle is the row's hit area.
Item {
    id: root

    property var status
    property bool isRunning: false
    property var symbol
    property string title
    property var subtitle
    property var value
    property bool showsSeparator: false
    default property alias trailing: trailingSlot.data
    readonly property real leadingSlotWidth: 20
    readonly property var leading: CVRowRules.leading(root.status, root.symbol)

    Layout.fillWidth: true
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight + 2 * CVSpacing.row

    Rectangle {
        objectName: "rowSeparator"
        visible: root.showsSeparator
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: CVRadius.hairWidth
        color: CVColor.hair
    }

    RowLayout {
        id: content
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: CVSpacing.m

        Item {
            objectName: "rowLeadingSlot"
            visible: root.leading.slot
            Layout.preferredWidth: root.leadingSlotWidth
            Layout.preferredHeight: Math.max(dot.implicitHeight, symbolImage.height)
            Accessible.role: Accessible.StaticText
            Accessible.name: root.leading.accessibleName
            Accessible.ignored: !root.leading.dot

            CVStatusDot {
                id: dot
                visible: root.leading.dot
                anchors.centerIn: parent
                status: CVStatus.orIdle(root.status)
                isRunning: root.isRunning
            }
            CVSymbolImage {
                id: symbolImage
                visible: root.leading.symbol
                anchors.centerIn: parent
                name: CVOptional.text(root.symbol)
                color: CVColor.text2
                font: CVFont.body
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font: CVFont.body
                color: CVColor.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                objectName: "rowSubtitle"
                Layout.fillWidth: true
                visible: CVOptional.hasText(root.subtitle)
                text: CVOptional.text(root.subtitle)
                textFormat: Text.PlainText
                font: CVFont.secondary
                color: CVColor.text2
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Item { Layout.minimumWidth: CVSpacing.s }

        Row {
            id: trailingSlot
            objectName: "rowTrailing"
            CVRowValue { objectName: "rowValue"; value: root.value }
        }
    }
}
