import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A labelled picker row: the title at the leading edge (with the value's status dot when `showsIndicator`),
// the choice at the trailing edge. A current index of -1 is a value no option matches.
RowLayout {
    id: root

    property string title
    property bool showsIndicator: false
    property int indicator: CVStatus.Idle
    property alias model: box.model
    property alias currentIndex: box.currentIndex
    readonly property alias comboBox: box
    signal activated(int index)

    spacing: 8

    CVPlannerIndicatorLabel {
        visible: root.showsIndicator
        status: root.indicator
        title: root.title
    }
    Label {
        visible: !root.showsIndicator
        text: root.title
        textFormat: Text.PlainText
        font: CVFont.body
        color: CVColor.text
        Accessible.ignored: true
    }
    Item { Layout.fillWidth: true }
    ComboBox {
        id: box
        Accessible.name: root.title
        font: CVFont.body
        Layout.preferredWidth: Math.max(180, implicitWidth)
        onActivated: index => root.activated(index)
        // The style's own entries read their text as markup; names and titles from the host are plain.
        delegate: ItemDelegate {
            id: entry
            required property int index
            required property var modelData
            width: ListView.view.width
            text: entry.modelData
            font.family: box.font.family
            font.pixelSize: box.font.pixelSize
            font.weight: box.currentIndex === entry.index ? Font.DemiBold : Font.Normal
            highlighted: box.highlightedIndex === entry.index
            hoverEnabled: box.hoverEnabled
            contentItem: Label {
                text: entry.text
                textFormat: Text.PlainText
                font: entry.font
                color: entry.highlighted ? box.palette.highlightedText : box.palette.text
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
