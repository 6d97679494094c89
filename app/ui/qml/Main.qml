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
    readonly property color placeholderColor: CVAppearance.isDark ? CVColor.text3 : CVColor.text2

    objectName: "mainWindow"
    title: qsTr("Tarnel Setup")
    minimumWidth: 760
    minimumHeight: 620
    width: 880
    height: 720
    color: CVColor.bg
    // Text roles are set per colour group: a role set for all groups would give disabled controls the enabled
    // look. Control borders take `mid` (text3): `hair` stands too close to every surface to mark a control.
    palette {
        window: CVColor.bg
        base: CVColor.raised
        button: CVColor.raised
        highlight: CVColor.accent
        highlightedText: "white"
        light: CVColor.panel
        dark: CVColor.accent
        toolTipBase: CVColor.raised
        // accent on white stays under 4.5:1 for text; accentLo on the dark surfaces under 3:1.
        link: CVAppearance.isDark ? CVColor.accent : CVColor.accentLo

        active.windowText: CVColor.text
        inactive.windowText: CVColor.text
        disabled.windowText: CVColor.text3
        active.text: CVColor.text
        inactive.text: CVColor.text
        disabled.text: CVColor.text3
        active.buttonText: CVColor.text
        inactive.buttonText: CVColor.text
        disabled.buttonText: CVColor.text3
        active.toolTipText: CVColor.text
        inactive.toolTipText: CVColor.text
        disabled.toolTipText: CVColor.text3
        // text3 on the light field is 4.49:1, just under the 4.5 text needs; text2 there.
        active.placeholderText: window.placeholderColor
        inactive.placeholderText: window.placeholderColor
        disabled.placeholderText: Qt.alpha(CVColor.text3, 0.6)
        active.mid: CVColor.text3
        inactive.mid: CVColor.text3
        disabled.mid: CVColor.hair
    }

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
        // A window of its own does not take the main window's colours.
        palette: window.palette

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
