import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The centred message of an empty list or screen: a large symbol over the title, an optional description,
// and a bordered accent button only when both `actionTitle` and `action` (a function) are given.
Item {
    id: root

    property string symbol
    property string title
    property var detail
    property var actionTitle
    property var action
    readonly property bool showsButton: CVMessageRules.showsAction(root.actionTitle, root.action)

    Layout.fillWidth: true
    implicitWidth: column.implicitWidth + 2 * CVSpacing.xl
    implicitHeight: column.implicitHeight + 2 * CVSpacing.xl

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 2 * CVSpacing.xl)
        spacing: CVSpacing.s

        CVSymbolImage {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: CVSpacing.xs
            name: root.symbol
            color: CVColor.text
            size: 40
        }
        Label {
            objectName: "emptyStateTitle"
            Layout.alignment: Qt.AlignHCenter
            // At most 420 and never wider than the column: filling it caps the label at both without a
            // width that depends on the label itself.
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            text: root.title
            textFormat: Text.PlainText
            font: CVFont.title
            color: CVColor.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "emptyStateDetail"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            visible: CVOptional.hasText(root.detail)
            text: CVOptional.text(root.detail)
            textFormat: Text.PlainText
            font: CVFont.body
            color: CVColor.text2
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        CVActionButton {
            objectName: "emptyStateButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: CVSpacing.xs
            visible: root.showsButton
            text: CVOptional.text(root.actionTitle)
            onClicked: root.action()
        }
    }
}
