import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The network step: cable or Wi-Fi, and for Wi-Fi up to eight rows and the hint about the first wrong one.
ColumnLayout {
    id: root

    required property SetupModel model
    required property WizardViewState viewState

    width: parent ? parent.width : implicitWidth
    spacing: 16

    ScreenTitle {
        title: root.viewState.networkTitle
        detail: root.viewState.networkDetail
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        ChoiceCard {
            objectName: "cableCard"
            Layout.fillHeight: true
            symbol: "cable.connector"
            text: qsTr("Network cable")
            detail: qsTr("Plugged into the router.")
            selected: root.viewState.usesCable
            onClicked: root.viewState.chooseCable()
        }
        ChoiceCard {
            objectName: "wifiCard"
            Layout.fillHeight: true
            symbol: "wifi"
            text: qsTr("Wi-Fi")
            detail: qsTr("Uses a wireless network.")
            selected: root.viewState.usesWiFi
            onClicked: root.viewState.chooseWiFi()
        }
    }

    NetworkRowsModel {
        id: networkRows
        model: root.model
    }

    Panel {
        objectName: "networksPanel"
        visible: root.viewState.usesWiFi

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
                    offersFill: true
                    currentNetwork: root.model.currentWiFiNetwork
                }
            }
        }

        ControlRow {
            last: true
            LinkButton {
                objectName: "addNetworkButton"
                text: qsTr("Add Another Network")
                enabled: root.viewState.addNetworkEnabled
                onClicked: root.model.addNetwork()
            }
        }
    }

    WiFiHint {
        objectName: "wifiHint"
        visible: root.viewState.showsWiFiHint
        text: root.viewState.wifiHint
    }
}
