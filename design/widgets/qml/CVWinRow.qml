import QtQuick
import QtQuick.Layouts
import CorvaneDesign

// A row for one achievement: a symbol, the headline, an optional detail and an optional date label.
Item {
    id: root

    readonly property real symbolWidth: 22

    property string symbol
    property string headline
    property var detail
    property var dateLabel
    property bool showsSeparator

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 20

    Accessible.role: Accessible.StaticText
    Accessible.name: CVWidgetTexts.winRowLabel(root.headline, root.detail, root.dateLabel)

    Rectangle {
        visible: root.showsSeparator
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: CVColor.hair
    }

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 10
        spacing: 12

        Item {
            implicitWidth: root.symbolWidth
            implicitHeight: glyph.height
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            CVSymbolImage { id: glyph; anchors.horizontalCenter: parent.horizontalCenter; name: root.symbol;
                            font: CVFont.body; color: CVColor.accent }
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Text {
                text: root.headline
                textFormat: Text.PlainText
                font: CVFont.body
                color: CVColor.text
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                Layout.fillWidth: true
                Accessible.ignored: true
            }
            Text {
                visible: CVOptional.hasText(root.detail)
                text: CVOptional.text(root.detail)
                textFormat: Text.PlainText
                font: CVFont.subheadline
                color: CVColor.text2
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8; Layout.preferredWidth: 8 }
        Text {
            objectName: "winDate"
            visible: CVOptional.hasText(root.dateLabel)
            text: CVOptional.text(root.dateLabel)
            textFormat: Text.PlainText
            font: CVFont.monospacedDigits(CVFont.caption)
            color: CVColor.text3
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            Accessible.ignored: true
        }
    }
}
