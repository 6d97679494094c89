import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The editor's toggle: the title, then a track tinted with the accent while on and in the tertiary grey while
// off, under a white knob with a hairline edge, so the knob stands apart from its track in light and dark.
Switch {
    id: root

    font: CVFont.body
    spacing: 8
    Accessible.name: root.text

    indicator: Rectangle {
        objectName: "switchTrack"
        implicitWidth: 34
        implicitHeight: 20
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        radius: height / 2
        color: root.checked ? CVColor.accent : CVColor.text3
        opacity: root.enabled ? 1 : 0.45

        Rectangle {
            objectName: "switchKnob"
            width: 16
            height: 16
            radius: 8
            y: 2
            x: root.checked ? parent.width - width - 2 : 2
            color: "white"
            border.color: Qt.rgba(0, 0, 0, 0.18)
            border.width: 0.5
            Behavior on x {
                enabled: !CVAppearance.reduceMotion
                NumberAnimation { duration: 120; easing.type: Easing.OutCubic }
            }
        }
    }
    contentItem: Label {
        leftPadding: root.indicator.width + root.spacing
        text: root.text
        font: root.font
        color: CVColor.text
        opacity: root.enabled ? 1 : 0.45
        verticalAlignment: Text.AlignVCenter
    }
}
