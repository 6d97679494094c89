import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup
import TarnelUpdates

// The main window "Tarnel Setup" with its menu bar, the Settings window and the about box.
ApplicationWindow {
    id: window

    required property SetupModel model
    required property TarnelUpdater updater
    required property FileRevealer revealer
    required property string supportMailURL
    readonly property alias setupView: setupView

    objectName: "mainWindow"
    title: qsTr("Tarnel Setup")
    minimumWidth: 760
    minimumHeight: 620
    width: 880
    height: 720
    color: CVColor.bg
    palette.window: CVColor.bg
    palette.windowText: CVColor.text
    palette.base: CVColor.raised
    palette.text: CVColor.text
    palette.button: CVColor.raised
    palette.buttonText: CVColor.text
    palette.highlight: CVColor.accent
    palette.highlightedText: "white"
    palette.mid: CVColor.hair
    palette.light: CVColor.panel
    palette.dark: CVColor.accent
    palette.toolTipBase: CVColor.raised
    palette.toolTipText: CVColor.text

    onVisibleChanged: window.setupView.viewState.windowVisibilityChanged(window.visible)

    // While a run or a watch goes on the window only hides; a second start or a link brings it back.
    onClosing: (close) => {
        if (window.setupView.viewState.keepsRunningWhenClosed) {
            close.accepted = false
            window.hide()
        } else {
            Qt.quit()
        }
    }

    menuBar: MenuBar {
        Menu {
            title: qsTr("Tarnel Setup")

            MenuItem {
                text: qsTr("About Tarnel Setup")
                onTriggered: aboutBox.open()
            }
            TarnelUpdateButton {
                updater: window.updater
            }
            MenuSeparator {}
            MenuItem {
                text: qsTr("Settings…")
                onTriggered: settingsWindow.show()
            }
            MenuSeparator {}
            MenuItem {
                text: qsTr("Quit Tarnel Setup")
                onTriggered: Qt.quit()
            }
        }
        Menu {
            title: qsTr("Help")

            MenuItem {
                text: qsTr("Contact Support")
                onTriggered: Qt.openUrlExternally(window.supportMailURL)
            }
            MenuItem {
                text: qsTr("What’s New in This Version")
                onTriggered: window.model.showWhatsNew = true
            }
        }
    }

    Shortcut {
        sequence: "Ctrl+,"
        onActivated: settingsWindow.show()
    }
    Shortcut {
        sequence: StandardKey.Quit
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }

    SetupView {
        id: setupView
        anchors.fill: parent
        model: window.model
        revealer: window.revealer
    }

    Dialog {
        id: aboutBox
        objectName: "aboutBox"
        title: qsTr("About Tarnel Setup")
        width: 320
        modal: true
        anchors.centerIn: parent
        standardButtons: Dialog.Ok

        contentItem: ColumnLayout {
            spacing: 8
            focus: true
            Keys.onReturnPressed: aboutBox.accept()
            Keys.onEnterPressed: aboutBox.accept()

            AppIconImage {
                Layout.alignment: Qt.AlignHCenter
                size: 64
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Corvane Tarnel Setup 1.0 (1)"
                font: CVFont.heading
                color: CVColor.text
            }
        }
    }

    Window {
        id: settingsWindow
        objectName: "settingsWindow"
        title: qsTr("Settings")
        color: CVColor.bg
        width: 420
        minimumWidth: 420
        maximumWidth: 420
        height: support.implicitHeight + 48
        transientParent: window

        SupportView {
            id: support
            model: window.model
            supportMailURL: window.supportMailURL
        }
    }

    Loader {
        anchors.fill: parent
        active: Boolean(window.updater.controller)
        sourceComponent: TarnelUpdateDialog {
            controller: window.updater.controller
        }
    }
}
