import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The whole page while nobody is signed in: the icon, the title, the sign-in button, the note, and the
// model's error sentence in red when a sign-in failed.
ColumnLayout {
    id: root

    required property SetupModel model
    required property SetupViewState viewState

    Layout.fillWidth: true
    Layout.topMargin: 24
    spacing: 16

    AppIconImage {
        Layout.alignment: Qt.AlignHCenter
        size: 112
    }

    ScreenTitle {
        title: "Set up a Corvane Tarnel"
        detail: "Turn a spare PC into a Tarnel for your workspace. It can run local models and agent tools for Ondrel. You'll need a USB drive of 8 GB or more."
        centered: true
    }

    ProminentButton {
        objectName: "signInButton"
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("Sign In with Corvane")
        enabled: root.viewState.signInEnabled
        font: CVFont.heading
        padding: 10
        leftPadding: 20
        rightPadding: 20
        onClicked: root.model.signIn()
    }

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("Only the workspace owner can add Tarnels.")
        font: CVFont.caption
        color: CVColor.text2
    }

    Label {
        objectName: "signInError"
        Layout.fillWidth: true
        visible: root.viewState.showsErrorMessage
        text: root.model.errorMessage
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: CVFont.secondary
        color: CVColor.redText
    }
}
