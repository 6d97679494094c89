import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A segmented picker with its label hidden: one segment per label, the current one filled.
Row {
    id: root

    property string title
    property var labels: []
    property int currentIndex: -1
    signal activated(int index)

    spacing: 0
    Accessible.role: Accessible.Grouping
    Accessible.name: root.title

    Repeater {
        model: root.labels
        delegate: Button {
            required property int index
            required property string modelData
            objectName: "segment." + modelData
            text: modelData
            // Not checkable: a click never toggles a segment itself, so choosing the current one keeps it
            // checked; only `currentIndex` moves the check.
            checkable: false
            checked: index === root.currentIndex
            Accessible.checkable: true
            Accessible.checked: checked
            font: CVFont.subheadline
            contentItem: Label {
                text: parent.text
                textFormat: Text.PlainText
                font: parent.font
                color: parent.checked ? "white" : CVColor.text
                horizontalAlignment: Text.AlignHCenter
                opacity: parent.enabled ? 1 : 0.5
            }
            background: Rectangle {
                implicitWidth: 96
                implicitHeight: 28
                radius: 6
                color: parent.checked ? CVColor.accent : CVColor.sunk
            }
            onClicked: root.activated(index)
        }
    }
}
