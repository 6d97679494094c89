import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The keys that open the boot menu of common PC makers: maker and key per line, and a hint.
ColumnLayout {
    id: root

    // Maps of maker and key.
    property var keys: []

    objectName: "bootKeys"
    spacing: 8

    Label {
        text: qsTr("Boot menu keys")
        font: CVFont.heading
        color: CVColor.text
        Accessible.role: Accessible.Heading
    }

    GridLayout {
        flow: GridLayout.TopToBottom
        rows: Math.max(1, root.keys.length)
        columnSpacing: 16
        rowSpacing: 4

        Repeater {
            model: root.keys
            Label {
                required property var modelData
                text: modelData.maker
                font: CVFont.body
                color: CVColor.text2
            }
        }
        Repeater {
            model: root.keys
            Label {
                required property var modelData
                text: modelData.key
                font: Qt.font({ family: CVFont.mono.family, pixelSize: CVFont.body.pixelSize })
                color: CVColor.text
            }
        }
    }

    Label {
        text: qsTr("Tap the key repeatedly as soon as the PC turns on.")
        font: CVFont.caption
        color: CVColor.text2
    }
}
