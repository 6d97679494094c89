import QtQuick
import QtQuick.Layouts
import CorvaneDesign

// One planner item in a list: its status dot, its title (up to three lines), the app it belongs to with the
// app's icon, and its release version and type at the trailing edge. The host prepares every text; the row
// keeps no state and has no tap handling of its own (the whole row rectangle is the area to wrap).
// The icon: set `icon` to any icon component; without one the row shows a CVAppIcon of `image` (a URL, or
// nothing for the empty tile). Either sits on the empty placeholder tile and shows only with an app name.
// Accessibility: one element, read as `accessibilityText`.
Item {
    id: root

    property int status: CVStatus.Idle
    property string title
    property string appName
    property var image
    property Component icon: null
    property string version
    property string typeLabel
    property bool showsSeparator: false
    readonly property alias accessibilityText: rowState.accessibilityText
    readonly property int iconSize: rowState.iconSize

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight + 2 * 10

    Accessible.role: Accessible.ListItem
    Accessible.name: root.accessibilityText

    CVPlannerRowState {
        id: rowState
        status: root.status
        title: root.title
        appName: root.appName
        version: root.version
        typeLabel: root.typeLabel
    }

    Component {
        id: appIcon
        CVAppIcon {
            image: root.image
            size: root.iconSize
        }
    }

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 10
        spacing: 12

        CVStatusDot {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 7
            status: root.status
            isRunning: false
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "plannerRowTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font: CVFont.body
                color: CVColor.text
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                Accessible.ignored: true
            }

            RowLayout {
                objectName: "plannerRowApp"
                visible: rowState.showsAppLine
                spacing: 6

                Item {
                    Layout.preferredWidth: root.iconSize
                    Layout.preferredHeight: root.iconSize
                    CVAppIcon {
                        anchors.centerIn: parent
                        size: root.iconSize
                    }
                    Loader {
                        anchors.fill: parent
                        sourceComponent: root.icon ? root.icon : appIcon
                    }
                }
                Text {
                    text: root.appName
                    textFormat: Text.PlainText
                    font: CVFont.caption
                    color: CVColor.text2
                    Accessible.ignored: true
                }
            }
        }

        Item {
            Layout.minimumWidth: 8
            Layout.preferredWidth: 8
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 4

            Text {
                objectName: "plannerRowVersion"
                Layout.alignment: Qt.AlignRight
                visible: rowState.showsVersion
                text: root.version
                textFormat: Text.PlainText
                font: CVFont.monospacedDigits(CVFont.caption)
                color: CVColor.text3
                Accessible.ignored: true
            }
            Text {
                objectName: "plannerRowType"
                Layout.alignment: Qt.AlignRight
                visible: rowState.showsTypeLabel
                text: root.typeLabel
                textFormat: Text.PlainText
                font: CVFont.caption
                color: CVColor.text3
                Accessible.ignored: true
            }
        }
    }

    Rectangle {
        objectName: "plannerRowSeparator"
        visible: root.showsSeparator
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: CVColor.hair
    }
}
