import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// After a run, while the service is watched for the new Tarnel: what to do at the PC (with the boot-keys
// popover), the usual causes once it is overdue, the kept download, and the install's four rows beside it.
ScreenFrame {
    id: root

    required property SetupModel model
    required property FileRevealer revealer
    readonly property alias viewState: viewState
    // Whether the boot-keys popover is open.
    property bool showsBootKeys: false

    objectName: "watchPage"
    columnWidth: 760
    hasFooter: true

    WatchViewState {
        id: viewState
        model: root.model
    }

    CVDecisionBanner {
        objectName: "tailscaleBanner"
        visible: viewState.showsTailscaleBanner
        status: CVStatus.NeedsYou
        title: qsTr("Scan the code on the PC's screen")
        detail: qsTr("That adds it to your Tailscale network so you can reach it from anywhere. You can skip it.")
    }

    // The two columns, top-aligned, 24 apart: the instructions take what the 280-wide install panel leaves.
    // Placed by hand: wrapped text inside nested layouts kept the height of an earlier, narrower pass.
    Item {
        id: columns
        Layout.fillWidth: true
        implicitHeight: Math.max(instructions.implicitHeight, installPanel.implicitHeight)

        ColumnLayout {
            id: instructions
            width: columns.width - installPanel.width - 24
            spacing: 16

            ScreenTitle {
                objectName: "watchTitle"
                title: viewState.title
                detail: viewState.detail
            }

            Panel {
                objectName: "stepsPanel"

                ControlRow {
                    WatchStep {
                        number: 1
                        Label {
                            objectName: "plugInStep"
                            width: parent.width
                            text: viewState.plugInStep
                            wrapMode: Text.Wrap
                            font: CVFont.body
                            color: CVColor.text
                        }
                    }
                }
                ControlRow {
                    WatchStep {
                        number: 2
                        ColumnLayout {
                            width: parent.width
                            spacing: 2
                            Label {
                                objectName: "bootStep"
                                Layout.fillWidth: true
                                text: viewState.bootStep
                                wrapMode: Text.Wrap
                                font: CVFont.body
                                color: CVColor.text
                            }
                            LinkButton {
                                id: otherPCs
                                objectName: "otherPCsLink"
                                text: qsTr("Other PCs")
                                onClicked: root.showsBootKeys = !root.showsBootKeys

                                Popup {
                                    id: bootKeysPopover
                                    objectName: "bootKeysPopover"
                                    y: otherPCs.height + 6
                                    padding: 16
                                    focus: true
                                    // A press on the link itself toggles; anywhere else closes.
                                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                                    visible: root.showsBootKeys
                                    onClosed: root.showsBootKeys = false
                                    background: Rectangle {
                                        radius: 8
                                        color: CVColor.raised
                                        border.color: CVColor.hair
                                        border.width: 1
                                    }
                                    BootKeys {
                                        keys: viewState.bootKeys
                                    }
                                }
                            }
                        }
                    }
                }
                ControlRow {
                    last: true
                    WatchStep {
                        number: 3
                        Label {
                            objectName: "installStep"
                            width: parent.width
                            text: viewState.installStep
                            wrapMode: Text.Wrap
                            font: CVFont.body
                            color: CVColor.text
                        }
                    }
                }
            }

            Panel {
                objectName: "overduePanel"
                visible: viewState.overdue
                title: qsTr("Not showing up?")
                detail: qsTr("It's been over 20 minutes. The usual causes:")

                ControlRow {
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("It didn't start from the USB. Restart it and pick the USB in the boot menu.")
                        wrapMode: Text.Wrap
                        font: CVFont.body
                        color: CVColor.text
                    }
                }
                ControlRow {
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Secure Boot blocked the USB. Turn Secure Boot off in the PC's setup, then try again.")
                        wrapMode: Text.Wrap
                        font: CVFont.body
                        color: CVColor.text
                    }
                }
                ControlRow {
                    last: true
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("It has no network. Plug in a cable, or check the Wi-Fi name and password.")
                        wrapMode: Text.Wrap
                        font: CVFont.body
                        color: CVColor.text
                    }
                }
            }

            DefaultButton {
                objectName: "showInstallerButton"
                visible: viewState.showsInstallerButton
                text: qsTr("Show Installer in File Manager")
                font: CVFont.body
                onClicked: root.revealer.reveal(viewState.installerPath())
            }

            UbuntuDownloadRow {
                model: root.model
            }

            Label {
                objectName: "keepWatching"
                Layout.fillWidth: true
                text: viewState.keepWatching
                wrapMode: Text.Wrap
                font: CVFont.caption
                color: CVColor.text2
            }
        }

        Panel {
            id: installPanel
            objectName: "installPanel"
            x: columns.width - width
            width: 280
            title: viewState.name

            Repeater {
                model: viewState.rows

                CVRow {
                    id: installRow
                    required property var modelData
                    objectName: "installRow"
                    status: installRow.modelData.status
                    isRunning: installRow.modelData.running
                    title: installRow.modelData.title
                    subtitle: installRow.modelData.subtitle
                    showsSeparator: installRow.modelData.separator
                }
            }
        }
    }

    footer: [
        DefaultButton {
            objectName: "addAnotherButton"
            text: qsTr("Add Another Tarnel")
            font: CVFont.body
            onClicked: viewState.addAnother()
        },
        Item { Layout.fillWidth: true },
        ProminentButton {
            objectName: "openInCorvaneButton"
            text: qsTr("Open in Corvane")
            enabled: viewState.openEnabled
            onClicked: Qt.openUrlExternally(viewState.tarnelsWebURL())
        }
    ]
}
