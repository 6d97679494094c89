import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The start page: trouble first (the service out of reach, an install that stopped), then the Tarnels header
// with "Add a Tarnel", the plugged-in installer USBs, the Tarnels or the empty state, the installer tickets
// still in use, and the reinstall caption.
ScreenFrame {
    id: root

    required property SetupModel model
    required property FileRevealer revealer
    readonly property alias viewState: viewState

    objectName: "homePage"
    columnWidth: 640

    HomeViewState {
        id: viewState
        model: root.model
    }

    CVDecisionBanner {
        objectName: "connectionBanner"
        visible: viewState.showsConnectionBanner
        status: CVStatus.Blocked
        title: qsTr("Can't reach Corvane")
        detail: viewState.connectionDetail
        actionTitle: qsTr("Try Again")
        action: function() { viewState.tryAgain() }
    }

    Label {
        objectName: "homeError"
        visible: viewState.showsErrorLine
        Layout.fillWidth: true
        text: root.model.errorMessage
        wrapMode: Text.Wrap
        font: CVFont.secondary
        color: CVColor.redText
    }

    Repeater {
        model: viewState.failedBanners

        CVDecisionBanner {
            id: failedBanner
            required property var modelData
            objectName: "failedBanner"
            status: CVStatus.Blocked
            title: failedBanner.modelData.title
            detail: qsTr("Its USB has a report of what happened.")
            actionTitle: qsTr("Show Report")
            action: function() { root.revealer.reveal(failedBanner.modelData.folder) }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16

        ScreenTitle {
            Layout.alignment: Qt.AlignBottom
            title: qsTr("Tarnels")
            detail: qsTr("PCs that run local models and agent tools for Ondrel.")
        }
        ProminentButton {
            objectName: "addTarnelButton"
            Layout.alignment: Qt.AlignBottom
            text: qsTr("Add a Tarnel")
            padding: 10
            leftPadding: 20
            rightPadding: 20
            enabled: viewState.addEnabled
            onClicked: viewState.addTarnel()
        }
    }

    Panel {
        objectName: "pluggedInPanel"
        visible: viewState.showsPluggedIn
        title: qsTr("Plugged in")

        Repeater {
            model: viewState.usbRows

            CVRow {
                id: usbRow
                required property var modelData
                objectName: "usbRow"
                symbol: "externaldrive"
                title: usbRow.modelData.title
                subtitle: usbRow.modelData.subtitle
                showsSeparator: usbRow.modelData.separator

                Row {
                    spacing: 8
                    DefaultButton {
                        objectName: "reportButton"
                        visible: usbRow.modelData.showsReport
                        text: qsTr("Report")
                        font: CVFont.body
                        onClicked: root.revealer.reveal(usbRow.modelData.reportFolder)
                    }
                    DefaultButton {
                        objectName: "changeSettingsButton"
                        text: qsTr("Change Settings…")
                        font: CVFont.body
                        onClicked: viewState.changeSettings(usbRow.modelData.volume)
                    }
                }
            }
        }
    }

    Panel {
        objectName: "tarnelsPanel"
        visible: viewState.showsTarnels

        Repeater {
            model: viewState.tarnelRows

            CVRow {
                id: tarnelRow
                required property var modelData
                objectName: "tarnelRow"
                status: tarnelRow.modelData.status
                title: tarnelRow.modelData.title
                subtitle: tarnelRow.modelData.subtitle
                showsSeparator: tarnelRow.modelData.separator

                DefaultButton {
                    text: qsTr("Reinstall…")
                    font: CVFont.body
                    onClicked: viewState.reinstall(tarnelRow.modelData.id)
                }
            }
        }
    }

    Rectangle {
        objectName: "emptyTarnels"
        visible: !viewState.showsTarnels
        Layout.fillWidth: true
        implicitHeight: empty.implicitHeight + 64
        radius: 8
        color: CVColor.panel
        border.color: CVColor.hair
        border.width: 1

        ColumnLayout {
            id: empty
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 32
            spacing: 12

            CVSymbolImage {
                Layout.alignment: Qt.AlignHCenter
                name: "desktopcomputer"
                color: CVColor.text3
                size: 40
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("No Tarnels yet")
                horizontalAlignment: Text.AlignHCenter
                font: CVFont.heading
                color: CVColor.text
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Add one to give Ondrel a PC of its own. You'll need a spare PC and a USB drive.")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: CVFont.secondary
                color: CVColor.text2
            }
        }
    }

    Panel {
        objectName: "ticketsPanel"
        visible: viewState.showsTickets
        title: qsTr("Installer USBs")
        detail: qsTr("USBs that can still add or reinstall a Tarnel. Turn one off if it's lost.")

        Repeater {
            model: viewState.ticketRows

            CVRow {
                id: ticketRow
                required property var modelData
                objectName: "ticketRow"
                status: ticketRow.modelData.status
                title: ticketRow.modelData.title
                subtitle: ticketRow.modelData.subtitle
                showsSeparator: ticketRow.modelData.separator

                DefaultButton {
                    text: qsTr("Turn Off")
                    font: CVFont.body
                    onClicked: viewState.turnOff(ticketRow.modelData.id)
                }
            }
        }
    }

    Label {
        objectName: "reinstallCaption"
        visible: viewState.showsTarnels
        Layout.fillWidth: true
        text: qsTr("Reinstall erases the PC and keeps its name and history in Corvane.")
        wrapMode: Text.Wrap
        font: CVFont.caption
        color: CVColor.text2
    }
}
