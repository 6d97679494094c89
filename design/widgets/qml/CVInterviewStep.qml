import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// One question of an interview: an optional progress line, the question, the instruction in multi mode, a
// card per option, the own-answer card and field when allowed, and "Skip this one" when allowed and given.
// The answer lives in the host's `selection` (a CVChoiceSelectionState); every tap changes it there.
// Accessibility identifiers (objectName) start with `identifierPrefix`.
ColumnLayout {
    id: root

    property string prompt
    // Objects with id, title, explanation and an optional source.
    property var options: []
    property CVChoiceSelectionState selection
    property var progress
    property bool allowsSkip
    property string identifierPrefix
    property string otherPrompt
    property var skip
    // Published for hosts that cap the step's width; the step itself does not read it.
    readonly property real maxWidth: 640
    // The field moves with the spring only once the step stands: an answer the host gives while it builds
    // the step is no change of the selection.
    property bool settled: false
    Component.onCompleted: Qt.callLater(() => root.settled = true)

    spacing: 12

    CVInterviewStepModel {
        id: step
        prompt: root.prompt
        options: root.options
        selection: root.selection
        progress: root.progress
        allowsSkip: root.allowsSkip
        skip: root.skip
        identifierPrefix: root.identifierPrefix
    }

    // Elements that do not show are not created, so their identifiers do not exist either.
    Loader {
        active: step.showsProgress
        visible: active
        sourceComponent: Label {
            objectName: step.progressIdentifier
            text: root.progress
            textFormat: Text.PlainText
            font: CVFont.system(CVFont.caption.pixelSize, Font.DemiBold)
            color: CVColor.text3
        }
    }

    ColumnLayout {
        spacing: 4
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: step.questionLabel
        Text {
            text: root.prompt
            textFormat: Text.PlainText
            font: CVFont.title
            color: CVColor.text
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Accessible.ignored: true
        }
        Text {
            visible: CVOptional.hasText(step.instruction)
            text: step.instruction
            textFormat: Text.PlainText
            font: CVFont.caption
            color: CVColor.text3
            Accessible.ignored: true
        }
    }

    ColumnLayout {
        spacing: 8
        Layout.fillWidth: true

        Repeater {
            model: step.cardModel
            CVChoiceCard {
                required property var model
                objectName: model.identifier
                title: model.title
                explanation: model.explanation
                grounding: model.grounding
                mode: step.mode
                isSelected: model.isSelected
                action: () => step.tapOption(model.id)
                Layout.fillWidth: true
            }
        }

        Loader {
            active: step.showsOtherCard
            visible: active
            Layout.fillWidth: true
            sourceComponent: CVChoiceCard {
                objectName: step.otherCardIdentifier
                title: step.otherCardTitle
                mode: step.mode
                isSelected: step.isWritingOther
                action: () => step.tapOther()
            }
        }

        // The own-answer field opens and closes with the step's spring once the step stands; it stays made
        // until it has closed. Still under reduced motion.
        Item {
            id: otherFieldBox
            objectName: "otherFieldBox"
            readonly property bool springing: heightSpring.running
            Layout.fillWidth: true
            implicitHeight: step.showsOtherField ? otherFieldLoader.implicitHeight : 0
            opacity: step.showsOtherField ? 1 : 0
            visible: implicitHeight > 0
            clip: true
            Behavior on implicitHeight {
                enabled: root.settled && !CVAppearance.reduceMotion
                NumberAnimation {
                    id: heightSpring
                    duration: CVSpring.duration(CVSpring.interviewStepResponse)
                    easing: CVSpring.easing
                }
            }
            Behavior on opacity {
                enabled: root.settled && !CVAppearance.reduceMotion
                NumberAnimation {
                    duration: CVSpring.duration(CVSpring.interviewStepResponse)
                    easing: CVSpring.easing
                }
            }

            Loader {
                id: otherFieldLoader
                active: step.showsOtherField || otherFieldBox.implicitHeight > 0
                anchors { left: parent.left; right: parent.right; top: parent.top }
                sourceComponent: ScrollView {
                    // From one line up to five, scrolling beyond.
                    implicitHeight: Math.min(otherField.implicitHeight,
                                             otherField.topPadding + otherField.bottomPadding
                                             + 5 * fontMetrics.lineSpacing)
                    FontMetrics { id: fontMetrics; font: CVFont.body }
                    TextArea {
                        id: otherField
                        objectName: step.otherFieldIdentifier
                        placeholderText: root.otherPrompt
                        placeholderTextColor: CVColor.text3
                        Accessible.name: root.otherPrompt
                        font: CVFont.body
                        color: CVColor.text
                        wrapMode: TextEdit.Wrap
                        text: root.selection.otherText
                        onTextChanged: root.selection.otherText = text
                        // The style's placeholder reads its text as markup; the prompt comes from the host.
                        Component.onCompleted: {
                            for (let i = 0; i < children.length; ++i) {
                                if (children[i].textFormat !== undefined)
                                    children[i].textFormat = Text.PlainText
                            }
                        }
                        background: Rectangle {
                            radius: 6
                            color: CVColor.raised
                            border.color: otherField.activeFocus ? CVColor.accent : CVColor.hair
                            border.width: 1
                        }
                    }
                }
            }
        }
    }

    Loader {
        active: step.showsSkip
        visible: active
        sourceComponent: Button {
            id: skipButton
            objectName: step.skipIdentifier
            text: qsTr("Skip this one")
            flat: true
            font: CVFont.subheadline
            contentItem: Text { text: skipButton.text; textFormat: Text.PlainText; font: skipButton.font; color: CVColor.text3 }
            onClicked: step.runSkip()
        }
    }
}
