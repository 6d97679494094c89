import QtQuick
import QtQuick.Layouts
import CorvaneDesign

// One row of a panel: its content 10 in from the top and bottom at the panel's full width, and a hairline
// below unless it is the `last` row.
ColumnLayout {
    id: root

    property bool last: false
    default property alias content: slot.data

    Layout.fillWidth: true
    spacing: 0

    RowLayout {
        id: slot
        Layout.fillWidth: true
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        spacing: 8
    }

    Rectangle {
        objectName: "controlRowDivider"
        visible: !root.last
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: CVColor.hair
    }
}
