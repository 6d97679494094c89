import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The release notes of this version, shown whenever asked for; nothing is stored.
Popup {
    id: root

    required property SetupModel model

    objectName: "whatsNewSheet"
    modal: true
    visible: root.model.showWhatsNew
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: 440
    padding: 32
    background: Rectangle {
        color: CVColor.raised
        radius: 12
        border.color: CVColor.hair
    }

    ColumnLayout {
        width: parent.width
        spacing: 16

        Label {
            Layout.fillWidth: true
            text: qsTr("What’s New in 1.0")
            font: CVFont.title
            color: CVColor.text
            Accessible.role: Accessible.Heading
        }

        Label {
            Layout.fillWidth: true
            text: qsTr("Add a Tarnel in three short steps, write and check the USB right here, and watch the Tarnel join Corvane. Reinstall a Tarnel you already have, change a USB's settings in seconds, and see what happened if an install stops.")
            wrapMode: Text.Wrap
            font: CVFont.body
            color: CVColor.text
        }

        SheetClosingRow {
            title: qsTr("Done")
            active: root.opened
            onTriggered: root.model.showWhatsNew = false
        }
    }
}
