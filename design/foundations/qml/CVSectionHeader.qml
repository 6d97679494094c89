import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The heading of a group of rows: the title, the count (none for no count and for 0) with the locale's digit
// grouping, flexible space and the accessory you give it as children; 16 above, 8 below, full width.
Item {
    id: root

    property string title
    property var count
    default property alias accessory: accessorySlot.data
    readonly property var displayedCount: CVRowRules.displayedCount(root.count)

    Layout.fillWidth: true
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight + CVSpacing.l + CVSpacing.s

    RowLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: CVSpacing.l }
        spacing: CVSpacing.s

        Label {
            Layout.alignment: Qt.AlignBaseline
            text: root.title
            textFormat: Text.PlainText
            font: CVFont.heading
            color: CVColor.text
        }
        Label {
            objectName: "sectionCount"
            Layout.alignment: Qt.AlignBaseline
            visible: CVOptional.isPresent(root.displayedCount)
            text: CVRowRules.countText(root.count)
            font: CVFont.monospacedDigits(CVFont.secondary)
            color: CVColor.text3
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: CVSpacing.s }
        Row {
            id: accessorySlot
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
