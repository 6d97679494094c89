import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// One section of the planner editor's inset list: a header, the rows in a rounded box, a footer. Header and
// footer stay readable while the rows are disabled.
ColumnLayout {
    id: root

    property string header
    property string footer
    property bool rowsEnabled: true
    default property alias rows: box.data

    spacing: 6

    Label {
        visible: root.header.length > 0
        text: root.header
        textFormat: Text.PlainText
        font: CVFont.caption
        color: CVColor.text3
        Layout.leftMargin: 16
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: box.implicitHeight + 16
        radius: 8
        color: CVColor.raised
        border.color: CVColor.hair
        border.width: 1
        ColumnLayout {
            id: box
            enabled: root.rowsEnabled
            anchors.fill: parent
            anchors.margins: 8
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 8
        }
    }
    Label {
        visible: root.footer.length > 0
        text: root.footer
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: CVFont.caption
        color: CVColor.text3
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }
}
