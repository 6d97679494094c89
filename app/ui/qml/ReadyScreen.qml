import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The end of the main road: the computer with its check mark, "<name> is ready" and when it joined, the facts
// about the machine, the note that the USB can come out, and the footer with Add Another Tarnel, Done and
// Open in Corvane.
ScreenFrame {
    id: root

    required property SetupModel model
    readonly property alias viewState: viewState

    objectName: "readyPage"
    columnWidth: 560
    hasFooter: true

    ReadyViewState {
        id: viewState
        model: root.model
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 16

        Item {
            objectName: "readyPicture"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            implicitWidth: computer.width
            implicitHeight: computer.height
            Accessible.ignored: true

            CVSymbolImage {
                id: computer
                name: "desktopcomputer"
                color: CVColor.text2
                font: CVFont.system(64, Font.Light)
            }
            // The check's mark shows the white disc beneath it.
            Rectangle {
                anchors.centerIn: check
                width: check.width * 0.6
                height: width
                radius: width / 2
                color: "white"
            }
            CVSymbolImage {
                id: check
                name: "checkmark.circle.fill"
                color: CVColor.green
                font: CVFont.system(30)
                x: computer.width - width + 14
                y: -10
            }
        }

        ScreenTitle {
            objectName: "readyTitle"
            centered: true
            title: viewState.title
            detail: viewState.detail
        }
    }

    Panel {
        objectName: "factsPanel"

        Repeater {
            model: viewState.facts

            ControlRow {
                id: fact
                required property var modelData
                objectName: "fact_" + fact.modelData.label
                last: fact.modelData.last

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    Label {
                        Layout.preferredWidth: 110
                        text: fact.modelData.label
                        font: CVFont.body
                        color: CVColor.text2
                    }
                    Label {
                        Layout.fillWidth: true
                        text: fact.modelData.value
                        wrapMode: Text.Wrap
                        font: CVFont.body
                        color: CVColor.text
                    }
                }
            }
        }
    }

    Label {
        objectName: "takeOutNote"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("You can take the USB out of the PC now.")
        wrapMode: Text.Wrap
        font: CVFont.caption
        color: CVColor.text2
    }

    UbuntuDownloadRow {
        model: root.model
    }

    footer: [
        DefaultButton {
            objectName: "addAnotherButton"
            text: qsTr("Add Another Tarnel")
            font: CVFont.body
            onClicked: viewState.addAnother()
        },
        Item { Layout.fillWidth: true },
        DefaultButton {
            objectName: "doneButton"
            text: qsTr("Done")
            font: CVFont.body
            onClicked: viewState.done()
        },
        ProminentButton {
            objectName: "openInCorvaneButton"
            text: qsTr("Open in Corvane")
            onClicked: Qt.openUrlExternally(viewState.tarnelsWebURL)
        }
    ]
}
