import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The Ubuntu download kept on this computer, with Remove; or the notice that it was removed; or nothing. Each
// time it is put on screen the kept downloads are measured again.
ColumnLayout {
    id: root

    required property SetupModel model

    objectName: "ubuntuDownloadRow"
    Layout.fillWidth: true
    visible: rowState.showsRow
    spacing: 0

    UbuntuDownloadRowState {
        id: rowState
        model: root.model
    }

    Panel {
        visible: rowState.showsKept

        ControlRow {
            last: true

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignBaseline
                    spacing: 2
                    Label {
                        objectName: "downloadSize"
                        Layout.fillWidth: true
                        text: rowState.sizeLine
                        font: CVFont.body
                        color: CVColor.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Kept on this computer so the next USB is quicker. Remove it to free the space.")
                        wrapMode: Text.Wrap
                        font: CVFont.caption
                        color: CVColor.text2
                    }
                }
                Button {
                    objectName: "removeDownloadButton"
                    Layout.alignment: Qt.AlignBaseline
                    text: qsTr("Remove")
                    font: CVFont.body
                    enabled: rowState.removeEnabled
                    onClicked: rowState.remove()
                }
            }
        }
    }

    Label {
        objectName: "downloadRemoved"
        visible: rowState.showsRemoved
        Layout.fillWidth: true
        text: qsTr("Ubuntu download removed. The next USB downloads it again.")
        wrapMode: Text.Wrap
        font: CVFont.caption
        color: CVColor.text2
    }

    Component.onCompleted: rowState.shown()
}
