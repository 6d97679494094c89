import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The first-start sheet: the three stages of setting up a Tarnel. Only "Get Started" records that it was seen.
Popup {
    id: root

    required property SetupModel model
    required property SetupViewState viewState

    objectName: "welcomeSheet"
    modal: true
    visible: root.model.showWelcome
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: 460
    padding: 32
    background: Rectangle {
        color: CVColor.raised
        radius: 12
        border.color: CVColor.hair
    }

    ColumnLayout {
        width: parent.width
        spacing: 16

        AppIconImage { size: 64 }

        Label {
            Layout.fillWidth: true
            text: qsTr("Welcome to Tarnel Setup")
            font: CVFont.title
            color: CVColor.text
            Accessible.role: Accessible.Heading
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            Repeater {
                model: [
                    { symbol: "person.crop.circle", text: qsTr("Sign in with your Corvane account.") },
                    { symbol: "wifi", text: qsTr("Name the Tarnel and choose how it connects.") },
                    { symbol: "externaldrive", text: qsTr("Write a USB, start the PC from it and watch it join.") }
                ]

                RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8

                    CVSymbolImage {
                        objectName: "welcomeStepSymbol"
                        name: parent.modelData.symbol
                        color: CVColor.text
                        font: CVFont.body
                    }
                    Label {
                        Layout.fillWidth: true
                        text: parent.modelData.text
                        wrapMode: Text.Wrap
                        font: CVFont.body
                        color: CVColor.text
                    }
                }
            }
        }

        Label {
            Layout.fillWidth: true
            text: qsTr("The PC's disk is erased. Ubuntu and Tarnel install by themselves, then the Tarnel shows up in Corvane.")
            wrapMode: Text.Wrap
            font: CVFont.secondary
            color: CVColor.text2
        }

        SheetClosingRow {
            title: qsTr("Get Started")
            active: root.opened
            onTriggered: root.viewState.finishWelcome()
        }
    }
}
