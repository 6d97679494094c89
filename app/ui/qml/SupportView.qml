import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The Settings pane: the version, the what's-new sheet, the support mail link and the note on Wi-Fi
// passwords. 420 wide, 24 in from every edge.
ColumnLayout {
    id: root

    required property SetupModel model
    required property string supportMailURL

    width: 420 - 48
    x: 24
    y: 24
    spacing: 12

    Label {
        text: "Corvane Tarnel Setup 1.0 (1)"
        font: CVFont.heading
        color: CVColor.text
    }

    DefaultButton {
        objectName: "supportWhatsNew"
        text: qsTr("What’s New in This Version")
        onClicked: root.model.showWhatsNew = true
    }

    Label {
        objectName: "supportContact"
        text: "<a href=\"" + root.supportMailURL + "\">" + qsTr("Contact Support") + "</a>"
        textFormat: Text.StyledText
        linkColor: palette.link
        font: CVFont.body
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: qsTr("Contact Support")
        onLinkActivated: (link) => Qt.openUrlExternally(link)
        Keys.onReturnPressed: Qt.openUrlExternally(root.supportMailURL)
        Keys.onSpacePressed: Qt.openUrlExternally(root.supportMailURL)
    }

    Label {
        Layout.fillWidth: true
        text: qsTr("Setting up a Tarnel is free. Wi-Fi passwords are saved on this computer, the installer and the Tarnel.")
        wrapMode: Text.Wrap
        font: CVFont.caption
        color: CVColor.text2
    }
}
