import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A titled group of rows: the optional title (an empty one still takes its line), the optional detail, and
// the box: the rows 16 in from the sides on the panel colour, rounded 8, with a hairline border.
ColumnLayout {
    id: root

    property var title
    property var detail
    default property alias content: rows.data

    Layout.fillWidth: true
    spacing: 8

    Label {
        objectName: "panelTitle"
        Layout.fillWidth: true
        visible: CVOptional.isPresent(root.title)
        text: CVOptional.text(root.title)
        font: CVFont.heading
        color: CVColor.text
        Accessible.role: Accessible.Heading
    }

    Label {
        objectName: "panelDetail"
        Layout.fillWidth: true
        visible: CVOptional.isPresent(root.detail)
        text: CVOptional.text(root.detail)
        wrapMode: Text.Wrap
        font: CVFont.secondary
        color: CVColor.text2
    }

    Rectangle {
        objectName: "panelBox"
        Layout.fillWidth: true
        implicitHeight: rows.implicitHeight
        radius: 8
        color: CVColor.panel
        border.color: CVColor.hair
        border.width: 1

        ColumnLayout {
            id: rows
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 0
        }
    }
}
