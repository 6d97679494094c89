import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// One selectable option: a mark for the mode, the title, an optional explanation and grounding line, on a
// rounded card whose border shows the selection. A tap runs `action` (a function without arguments); the
// card never changes `isSelected` itself.
Item {
    id: root

    property string title
    property string explanation
    property var grounding
    // "single" or "multi"
    property string mode: "single"
    property bool isSelected
    property var action
    property bool settled: false

    Component.onCompleted: Qt.callLater(() => root.settled = true)

    implicitWidth: column.implicitWidth + mark.width + 36
    implicitHeight: Math.max(44, content.implicitHeight + 24)

    AbstractButton {
        anchors.fill: parent
        focusPolicy: Qt.StrongFocus
        onClicked: CVWidgetTexts.run(root.action)

        Accessible.role: Accessible.Button
        Accessible.name: CVWidgetTexts.choiceCardLabel(root.title, root.explanation, root.grounding)
        Accessible.selectable: true
        Accessible.selected: root.isSelected

        background: Rectangle {
            radius: 8
            color: CVColor.raised
            border.color: root.isSelected ? CVColor.accent : CVColor.hair
            border.width: root.isSelected ? 1.5 : 1
            // Every change of selection moves with the step's spring once the card stands; still under
            // reduced motion.
            Behavior on border.color {
                enabled: root.settled && !CVAppearance.reduceMotion
                ColorAnimation {
                    duration: CVSpring.duration(CVSpring.interviewStepResponse)
                    easing: CVSpring.easing
                }
            }
            Behavior on border.width {
                enabled: root.settled && !CVAppearance.reduceMotion
                NumberAnimation {
                    duration: CVSpring.duration(CVSpring.interviewStepResponse)
                    easing: CVSpring.easing
                }
            }
        }

        contentItem: Item {
            implicitHeight: content.implicitHeight
            RowLayout {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 12
                spacing: 12

                // Both marks, one over the other, so a change of selection fades the empty one into the
                // filled one with the spring: the symbols are tinted images, whose colour cannot be eased.
                Item {
                    id: mark
                    // How far the filled mark has come in: one spring moves both layers.
                    property real chosen: root.isSelected ? 1 : 0
                    Behavior on chosen {
                        objectName: "choiceMarkSpring"
                        enabled: root.settled && !CVAppearance.reduceMotion
                        NumberAnimation {
                            duration: CVSpring.duration(CVSpring.interviewStepResponse)
                            easing: CVSpring.easing
                        }
                    }
                    implicitWidth: emptyMark.width
                    implicitHeight: emptyMark.height
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 1

                    CVSymbolImage {
                        id: emptyMark
                        objectName: "choiceMark"
                        name: CVWidgetTexts.choiceSymbol(root.mode, false)
                        font: CVFont.body
                        color: CVColor.text3
                        opacity: 1 - mark.chosen
                    }
                    CVSymbolImage {
                        objectName: "choiceMarkFill"
                        name: CVWidgetTexts.choiceSymbol(root.mode, true)
                        font: CVFont.body
                        color: CVColor.accent
                        opacity: mark.chosen
                    }
                }
                ColumnLayout {
                    id: column
                    spacing: 4
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Text {
                        text: root.title
                        textFormat: Text.PlainText
                        font: CVFont.system(CVFont.body.pixelSize, Font.DemiBold)
                        color: CVColor.text
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    Text {
                        visible: CVOptional.hasText(root.explanation)
                        text: root.explanation
                        textFormat: Text.PlainText
                        font: CVFont.subheadline
                        color: CVColor.text2
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    RowLayout {
                        visible: CVOptional.hasText(root.grounding)
                        spacing: 4
                        Layout.fillWidth: true
                        CVSymbolImage {
                            name: "sparkles"
                            font: CVFont.caption
                            color: CVColor.text3
                            Layout.alignment: Qt.AlignTop
                        }
                        Text {
                            text: CVOptional.text(root.grounding)
                            textFormat: Text.PlainText
                            font: CVFont.caption
                            color: CVColor.text3
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }
    }
}
