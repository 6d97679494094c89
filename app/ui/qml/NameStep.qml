import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The wizard's first step: the computer symbol, the question, and the name field, which has the keyboard
// focus as soon as the step shows. Return is the wizard's default action, so it continues only when the
// name may be used.
ColumnLayout {
    id: root

    required property SetupModel model
    required property WizardViewState viewState

    width: parent ? parent.width : implicitWidth
    spacing: 16

    CVSymbolImage {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 16
        name: "desktopcomputer"
        color: CVColor.accent
        font: CVFont.system(52, Font.Light)
        Accessible.ignored: true
    }

    ScreenTitle {
        title: qsTr("What should we call this PC?")
        detail: qsTr("It shows up in Corvane and in Ondrel under this name.")
        centered: true
    }

    TextField {
        id: nameField
        objectName: "nameField"
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        Layout.maximumWidth: 360
        placeholderText: qsTr("For example Office PC")
        text: root.model.tarnelName
        font: CVFont.system(15, Font.Normal)
        Accessible.name: qsTr("Name")
        onTextEdited: root.model.tarnelName = nameField.text
    }

    Label {
        objectName: "nameHint"
        Layout.alignment: Qt.AlignHCenter
        visible: root.viewState.showsNameHint
        text: qsTr("Use up to 100 characters and keep the name on one line.")
        font: CVFont.caption
        color: CVColor.text
    }

    Label {
        objectName: "reinstallHint"
        Layout.fillWidth: true
        visible: root.viewState.showsReinstallHint
        text: qsTr("Reinstalling a PC you already have? Use Reinstall next to it on the Tarnels screen.")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font: CVFont.caption
        color: CVColor.text2
    }

    Component.onCompleted: nameField.forceActiveFocus()
}
