import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The wizard: the step track, the step's view, the red error line, and the footer with Back or Cancel, the
// drive step's note and the primary button. Everything, footer included, is disabled while the model is busy.
ScreenFrame {
    id: root

    required property SetupModel model
    readonly property alias viewState: viewState

    objectName: "wizardPage"
    columnWidth: 560
    hasFooter: true
    enabled: viewState.controlsEnabled

    WizardViewState {
        id: viewState
        model: root.model
    }

    StepTrack {
        objectName: "stepTrack"
        current: viewState.trackStep
        Layout.maximumWidth: 320
        Layout.alignment: Qt.AlignHCenter
    }

    Loader {
        objectName: "stepLoader"
        Layout.fillWidth: true
        sourceComponent: ({ "": null, name: nameStep, network: networkStep, drive: driveStep })[viewState.stepView]
    }

    Label {
        objectName: "wizardError"
        Layout.fillWidth: true
        visible: viewState.showsError
        text: root.model.errorMessage
        wrapMode: Text.Wrap
        font: CVFont.secondary
        color: CVColor.redText
    }

    footer: [
        DefaultButton {
            objectName: "secondaryButton"
            text: viewState.secondaryTitle
            font: CVFont.body
            onClicked: root.model.back()
        },
        // The note, when there is one, takes all the free width and wraps there, right-aligned.
        Item {
            visible: !wizardNote.visible
            Layout.fillWidth: true
        },
        Label {
            id: wizardNote
            objectName: "wizardNote"
            visible: viewState.showsNote
            text: viewState.note
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            font: CVFont.secondary
            color: CVColor.text2
        },
        ProminentButton {
            objectName: "primaryButton"
            text: viewState.primaryTitle
            enabled: viewState.primaryEnabled
            onClicked: root.model.continueWizard()
        }
    ]

    Shortcut {
        sequence: StandardKey.Cancel
        enabled: viewState.controlsEnabled
        onActivated: root.model.back()
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: viewState.primaryEnabled
        onActivated: root.model.continueWizard()
    }

    Component {
        id: nameStep
        NameStep {
            model: root.model
            viewState: root.viewState
        }
    }
    Component {
        id: networkStep
        NetworkStep {
            model: root.model
            viewState: root.viewState
        }
    }
    Component {
        id: driveStep
        DriveStep {
            model: root.model
            viewState: root.viewState
        }
    }
}
