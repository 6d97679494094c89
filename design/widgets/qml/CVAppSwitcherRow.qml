import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// One app of the switcher: icon, name, working version, status text, reason line and a checkmark when it is
// the current selection. Activating it runs `select` (a function without arguments).
Item {
    id: root

    // A CVAppSwitcherApp, as the sheet's list or a store hands it out.
    property var app
    property bool isSelected
    property bool showsSeparator
    property Component icon
    property var select

    implicitWidth: content.implicitWidth + 32
    implicitHeight: content.implicitHeight + 20

    Rectangle {
        visible: root.showsSeparator
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: CVColor.hair
    }

    AbstractButton {
        anchors.fill: parent
        focusPolicy: Qt.StrongFocus
        onClicked: CVWidgetTexts.run(root.select)

        Accessible.role: Accessible.Button
        Accessible.name: root.app ? root.app.accessibilitySummary : ""
        Accessible.selected: root.isSelected
        Accessible.selectable: true

        contentItem: Item {
            RowLayout {
                id: content
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                spacing: 12

                Loader {
                    sourceComponent: root.icon
                    Accessible.ignored: true
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true
                        Text {
                            text: root.app ? root.app.name : ""
                            textFormat: Text.PlainText
                            font: CVFont.headline
                            color: CVColor.text
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            objectName: "appVersion"
                            visible: root.app ? CVOptional.hasText(root.app.workingVersion) : false
                            text: root.app ? root.app.workingVersion : ""
                            textFormat: Text.PlainText
                            font: CVFont.monospacedDigits(CVFont.caption)
                            color: CVColor.text3
                        }
                        Item {
                            Layout.fillWidth: true
                            Layout.minimumWidth: 4
                        }
                        CVSymbolImage {
                            visible: root.isSelected
                            name: "checkmark"
                            font: CVFont.system(CVFont.caption.pixelSize, Font.DemiBold)
                            color: CVColor.accent
                        }
                    }
                    CVStatusText {
                        status: root.app ? root.app.status : 0
                        text: root.app ? root.app.resolvedStatusWord : ""
                        font: CVFont.caption
                    }
                    Text {
                        visible: root.app ? CVOptional.hasText(root.app.reasonLine) : false
                        text: root.app ? root.app.reasonLine : ""
                        textFormat: Text.PlainText
                        font: CVFont.caption
                        color: CVColor.text2
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
