import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A sheet's last row: one prominent button at the right edge. Return and Enter press it while `active`
// (a sheet does not do that by itself).
RowLayout {
    id: root

    property string title
    property bool active: false
    signal triggered()

    Layout.fillWidth: true

    Item { Layout.fillWidth: true }

    ProminentButton {
        objectName: "sheetButton"
        text: root.title
        onClicked: root.triggered()
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.active
        onActivated: root.triggered()
    }
}
