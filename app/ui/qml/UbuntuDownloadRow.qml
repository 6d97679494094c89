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

            // The size line and Remove share their first baseline; placed by hand, since the wrapped note
            // inside nested layouts kept the height of an earlier, narrower pass.
            Item {
                id: kept
                Layout.fillWidth: true
                implicitHeight: Math.max(texts.y + texts.height, removeButton.y + removeButton.height)

                Column {
                    id: texts
                    y: Math.max(0, removeButton.baselineOffset - sizeLabel.baselineOffset)
                    width: kept.width - removeButton.width - 12
                    spacing: 2
                    Label {
                        id: sizeLabel
                        objectName: "downloadSize"
                        width: texts.width
                        text: rowState.sizeLine
                        font: CVFont.body
                        color: CVColor.text
                    }
                    Label {
                        width: texts.width
                        text: qsTr("Kept on this computer so the next USB is quicker. Remove it to free the space.")
                        wrapMode: Text.Wrap
                        font: CVFont.caption
                        color: CVColor.text2
                    }
                }
                DefaultButton {
                    id: removeButton
                    objectName: "removeDownloadButton"
                    x: kept.width - width
                    y: Math.max(0, sizeLabel.baselineOffset - removeButton.baselineOffset)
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
