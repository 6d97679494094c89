import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The main window's content: the toolbar, the one page the routing picks, and the two sheets. It keeps
// nothing of its own: every choice comes from SetupViewState over the model.
Item {
    id: root

    required property SetupModel model
    required property FileRevealer revealer
    readonly property alias viewState: viewState

    SetupViewState {
        id: viewState
        model: root.model
    }

    Rectangle {
        anchors.fill: parent
        color: CVColor.bg
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "toolbar"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            color: CVColor.bg

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 12
                spacing: 8

                RowLayout {
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Tarnel Setup")

                    AppIconImage { size: 22 }
                    Label {
                        text: qsTr("Tarnel Setup")
                        font: CVFont.heading
                        color: CVColor.text
                        Accessible.ignored: true
                    }
                }

                Item { Layout.fillWidth: true }

                ToolButton {
                    id: accountButton
                    objectName: "accountMenuButton"
                    // A toolbar item: its symbol and name mark it, with no face of its own.
                    flat: true
                    visible: viewState.showsAccountMenu
                    hoverEnabled: true
                    ToolTip.text: qsTr("Account")
                    ToolTip.visible: accountButton.hovered
                    ToolTip.delay: 600
                    Accessible.name: viewState.accountAccessibleName
                    onClicked: accountMenu.open()

                    contentItem: RowLayout {
                        spacing: 6
                        CVSymbolImage {
                            name: "person.crop.circle"
                            color: CVColor.text
                            font: CVFont.body
                        }
                        Label {
                            objectName: "accountLabel"
                            text: viewState.accountLabel
                            textFormat: Text.PlainText
                            font: CVFont.body
                            color: CVColor.text
                        }
                    }

                    Menu {
                        id: accountMenu
                        y: accountButton.height

                        MenuItem {
                            text: qsTr("Open Tarnels in Corvane")
                            onTriggered: Qt.openUrlExternally(viewState.tarnelsWebURL())
                        }
                        MenuSeparator {}
                        MenuItem {
                            objectName: "signOutItem"
                            text: qsTr("Sign Out")
                            enabled: viewState.signOutEnabled
                            onTriggered: root.model.signOut()
                        }
                    }
                }
            }

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: CVColor.hair
            }
        }

        Loader {
            id: page
            objectName: "page"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: ({
                signIn: signInPage,
                home: homePage,
                wizard: wizardPage,
                work: workPage,
                watch: watchPage,
                ready: readyPage,
                editUSB: editUSBPage
            })[viewState.page]
        }
    }

    Component {
        id: signInPage
        ScreenFrame {
            objectName: "signInPage"
            columnWidth: 560
            SignInPanel {
                model: root.model
                viewState: root.viewState
            }
        }
    }
    Component { id: homePage; HomeScreen { model: root.model; revealer: root.revealer } }
    Component { id: wizardPage; WizardScreen { model: root.model } }
    Component { id: workPage; WorkScreen { model: root.model } }
    Component { id: watchPage; WatchScreen { model: root.model; revealer: root.revealer } }
    Component { id: readyPage; ReadyScreen { model: root.model } }
    Component { id: editUSBPage; EditUSBScreen { model: root.model; revealer: root.revealer } }

    WelcomeSheet {
        model: root.model
        viewState: root.viewState
    }

    WhatsNewSheet {
        model: root.model
    }

    Component.onCompleted: viewState.viewShown()
}
