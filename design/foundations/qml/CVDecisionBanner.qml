import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A full-width message that asks for a decision: an optional status dot standing on the title's first
// baseline, the title, an optional detail, and a prominent button only when both `actionTitle` and `action`
// (a function) are given. Insets 12 above and below, 16 at the sides; always closed by a bottom hairline.
Item {
    id: root

    property var status
    property string title
    property var detail
    property var actionTitle
    property var action
    readonly property bool showsButton: CVMessageRules.showsAction(root.actionTitle, root.action)

    Layout.fillWidth: true
    implicitWidth: column.implicitWidth + 2 * CVSpacing.l
    implicitHeight: column.implicitHeight + 2 * CVSpacing.m

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: CVRadius.hairWidth
        color: CVColor.hair
    }

    ColumnLayout {
        id: column
        x: CVSpacing.l
        y: CVSpacing.m
        width: root.width - 2 * CVSpacing.l
        spacing: CVSpacing.s

        RowLayout {
            Layout.fillWidth: true
            spacing: CVSpacing.s

            CVStatusDot {
                objectName: "bannerDot"
                visible: CVOptional.isPresent(root.status)
                status: CVStatus.orIdle(root.status)
                Layout.alignment: Qt.AlignTop
                // The dot's bottom edge sits on the title's first baseline.
                Layout.topMargin: titleLabel.baselineOffset - diameter
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: CVSpacing.xs
                Label {
                    id: titleLabel
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    font: CVFont.heading
                    color: CVColor.text
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "bannerDetail"
                    Layout.fillWidth: true
                    visible: CVOptional.hasText(root.detail)
                    text: CVOptional.text(root.detail)
                    textFormat: Text.PlainText
                    font: CVFont.secondary
                    color: CVColor.text2
                    wrapMode: Text.Wrap
                }
            }
        }

        CVActionButton {
            objectName: "bannerButton"
            visible: root.showsButton
            prominent: true
            text: CVOptional.text(root.actionTitle)
            onClicked: root.action()
        }
    }
}
