import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The editor of one Wi-Fi row: name, password with its eye toggle, remove; then "Hidden network", "WPA3 only"
// and "Use This Computer's Password" when `offersFill` and the row names `currentNetwork` without a password. Every edit goes to `rows` (a NetworkRowsModel) at
// once; only `showsPassword` is the row's own, and it starts hidden.
ColumnLayout {
    id: root

    required property var rows
    required property int index
    required property string ssid
    required property string password
    required property bool hidden
    required property bool wpa3
    property bool offersFill: false
    property var currentNetwork: null
    property bool showsPassword: false

    Layout.fillWidth: true
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        TextField {
            objectName: "ssidField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            placeholderText: qsTr("Network name")
            text: root.ssid
            font: CVFont.body
            Accessible.name: qsTr("Network name")
            onTextEdited: root.rows.setField(root.index, "ssid", text)
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 4

            TextField {
                objectName: "passwordField"
                Layout.fillWidth: true
                placeholderText: qsTr("Password")
                text: root.password
                echoMode: root.showsPassword ? TextInput.Normal : TextInput.Password
                font: CVFont.body
                Accessible.name: qsTr("Password")
                onTextEdited: root.rows.setField(root.index, "password", text)
            }
            ToolButton {
                objectName: "eyeButton"
                flat: true
                hoverEnabled: true
                ToolTip.text: WiFiRowTexts.eyeLabel(root.showsPassword)
                ToolTip.visible: hovered
                ToolTip.delay: 600
                Accessible.name: WiFiRowTexts.eyeLabel(root.showsPassword)
                onClicked: root.showsPassword = !root.showsPassword
                contentItem: CVSymbolImage {
                    name: WiFiRowTexts.eyeSymbol(root.showsPassword)
                    color: CVColor.text2
                    font: CVFont.body
                }
            }
        }

        ToolButton {
            objectName: "removeButton"
            flat: true
            hoverEnabled: true
            ToolTip.text: qsTr("Remove this network")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            Accessible.name: qsTr("Remove this network")
            onClicked: root.rows.remove(root.index)
            contentItem: CVSymbolImage {
                name: "minus.circle"
                color: CVColor.text2
                font: CVFont.body
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16

        CheckBox {
            objectName: "hiddenToggle"
            text: qsTr("Hidden network")
            font: CVFont.secondary
            palette.active.windowText: CVColor.text2
            palette.inactive.windowText: CVColor.text2
            checked: root.hidden
            onCheckedChanged: root.rows.setField(root.index, "hidden", checked)
        }
        CheckBox {
            objectName: "wpa3Toggle"
            text: qsTr("WPA3 only")
            font: CVFont.secondary
            palette.active.windowText: CVColor.text2
            palette.inactive.windowText: CVColor.text2
            checked: root.wpa3
            onCheckedChanged: root.rows.setField(root.index, "wpa3", checked)
        }
        Item { Layout.fillWidth: true }
        LinkButton {
            objectName: "fillButton"
            visible: WiFiRowTexts.showsFill(root.offersFill, root.ssid, root.password, root.currentNetwork)
            text: qsTr("Use This Computer's Password")
            onClicked: root.rows.fillFromComputer(root.index)
        }
    }
}
