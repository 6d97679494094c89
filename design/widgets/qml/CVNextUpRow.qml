import QtQuick
import QtQuick.Layouts
import CorvaneDesign

// A row for one item next in line: status dot, title, reason, an optional call to action and, for an item of
// a named app, the app's icon. No tap handling of its own; the whole row is its hit area.
// Without an `icon` component the row shows a CVAppIcon of `image` (20 points).
Item {
    id: root

    readonly property real iconSize: 20

    property int status
    property string title
    property string reason
    property var actionTitle
    property var appName
    property bool showsSeparator
    property var image
    property Component icon: defaultIcon

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 20

    Accessible.role: Accessible.StaticText
    Accessible.name: CVWidgetTexts.nextUpAccessibilityText(root.status, root.appName, root.title, root.reason,
                                                           root.actionTitle)

    Component {
        id: defaultIcon
        CVAppIcon { image: root.image; size: root.iconSize }
    }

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

        CVStatusDot {
            status: root.status
            isRunning: false
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 7
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Text {
                text: root.title
                textFormat: Text.PlainText
                font: CVFont.body
                color: CVColor.text
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Accessible.ignored: true
            }
            Text {
                visible: CVOptional.hasText(root.reason)
                text: root.reason
                textFormat: Text.PlainText
                font: CVFont.subheadline
                color: CVColor.text2
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Accessible.ignored: true
            }
            RowLayout {
                visible: CVOptional.hasText(root.actionTitle)
                spacing: 4
                Layout.topMargin: 2
                Text {
                    text: CVOptional.text(root.actionTitle)
                    textFormat: Text.PlainText
                    font: CVFont.subheadline
                    color: CVColor.accent
                    Accessible.ignored: true
                }
                CVSymbolImage { name: "chevron.right"; font: CVFont.caption; color: CVColor.accent }
            }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8; Layout.preferredWidth: 8 }
        Item {
            visible: CVOptional.hasText(root.appName)
            implicitWidth: root.iconSize
            implicitHeight: root.iconSize
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            Accessible.ignored: true
            CVAppIcon { anchors.centerIn: parent; size: root.iconSize }
            Loader { anchors.centerIn: parent; sourceComponent: root.icon }
        }
    }
}
