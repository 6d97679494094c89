import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The settings of an installer USB written earlier: which Tarnel it installs and its latest report, the saved
// banner, the name and how long it works, its Wi-Fi networks, and the footer with Back, Eject and Update USB.
// Only the settings file is rewritten. Everything, footer included, is disabled while a save or an eject runs.
ScreenFrame {
    id: root

    required property SetupModel model
    required property FileRevealer revealer
    readonly property alias viewState: viewState

    objectName: "editUSBPage"
    columnWidth: 560
    hasFooter: true
    enabled: viewState.pageEnabled

    EditUSBViewState {
        id: viewState
        model: root.model
    }

    Panel {
        objectName: "usbPanel"

        CVRow {
            objectName: "usbRow"
            symbol: "externaldrive"
            title: viewState.usbTitle
            subtitle: viewState.usbSubtitle

            DefaultButton {
                objectName: "reportButton"
                visible: viewState.showsReport
                text: qsTr("Report")
                font: CVFont.body
                onClicked: root.revealer.reveal(viewState.reportFolder)
            }
        }
    }

    CVDecisionBanner {
        objectName: "savedBanner"
        visible: viewState.showsSaved
        Layout.fillWidth: true
        status: CVStatus.Working
        title: qsTr("Saved to the USB")
        detail: viewState.savedDetail
    }

    ScreenTitle {
        title: qsTr("Change its settings")
        detail: qsTr("Only the settings are rewritten, so this takes a few seconds. Ubuntu stays on the drive.")
    }

    Panel {
        objectName: "settingsPanel"

        ControlRow {
            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Label {
                    Layout.preferredWidth: 90
                    text: qsTr("Name")
                    font: CVFont.body
                    color: CVColor.text2
                    Accessible.ignored: true
                }
                TextField {
                    objectName: "nameField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Tarnel name")
                    text: root.model.editName
                    font: CVFont.body
                    Accessible.name: qsTr("Name")
                    onTextEdited: root.model.editName = text
                }
            }
        }

        ControlRow {
            last: true

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Label {
                    Layout.preferredWidth: 90
                    text: qsTr("Works for")
                    font: CVFont.body
                    color: CVColor.text2
                    Accessible.ignored: true
                }
                Picker {
                    objectName: "hoursPicker"
                    model: viewState.hourChoices
                    currentIndex: viewState.hoursIndex
                    font: CVFont.body
                    Accessible.name: qsTr("Works for")
                    onActivated: index => viewState.chooseHours(index)
                }
                Item { Layout.fillWidth: true }
            }
        }
    }

    NetworkRowsModel {
        id: networkRows
        model: root.model
        source: NetworkRowsModel.Edit
    }

    Panel {
        objectName: "wifiPanel"
        title: qsTr("Wi-Fi")
        detail: viewState.wifiDetail

        Repeater {
            model: networkRows

            ControlRow {
                id: row
                required property int index
                required property string ssid
                required property string password
                required property bool hidden
                required property bool wpa3

                WiFiNetworkRow {
                    rows: networkRows
                    index: row.index
                    ssid: row.ssid
                    password: row.password
                    hidden: row.hidden
                    wpa3: row.wpa3
                }
            }
        }

        ControlRow {
            last: true
            LinkButton {
                objectName: "addNetworkButton"
                text: qsTr("Add Wi-Fi Network")
                enabled: viewState.canAddNetwork
                onClicked: viewState.addNetwork()
            }
        }
    }

    WiFiHint {
        objectName: "wifiHint"
        visible: viewState.showsWifiHint
        text: viewState.wifiHint
    }

    Label {
        objectName: "fullWriteNote"
        Layout.fillWidth: true
        text: qsTr("Changing the computer type or Ubuntu version needs a full write: use Add a Tarnel.")
        wrapMode: Text.Wrap
        font: CVFont.caption
        color: CVColor.text2
    }

    Label {
        objectName: "editError"
        Layout.fillWidth: true
        visible: viewState.showsError
        text: root.model.errorMessage
        wrapMode: Text.Wrap
        font: CVFont.secondary
        color: CVColor.redText
    }

    footer: [
        DefaultButton {
            objectName: "backButton"
            text: qsTr("Back")
            font: CVFont.body
            onClicked: viewState.back()
        },
        Item { Layout.fillWidth: true },
        DefaultButton {
            objectName: "ejectButton"
            text: qsTr("Eject")
            font: CVFont.body
            onClicked: viewState.eject()
        },
        ProminentButton {
            objectName: "updateButton"
            text: qsTr("Update USB")
            enabled: viewState.canUpdate
            onClicked: viewState.update()
        }
    ]

    Shortcut {
        sequence: StandardKey.Cancel
        enabled: root.enabled
        onActivated: viewState.back()
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.enabled && viewState.canUpdate
        onActivated: viewState.update()
    }
}
