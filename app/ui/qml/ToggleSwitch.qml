import QtQuick
import QtQuick.Controls
import CorvaneDesign

// A switch whose track takes the accent colour while it is on; the Basic style's own on and off differ only
// by the knob's side.
Switch {
    id: control

    indicator: Rectangle {
        implicitWidth: 38
        implicitHeight: 22
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? CVColor.accent : Qt.alpha(CVColor.text2, 0.35)
        opacity: control.enabled ? 1 : 0.5

        Rectangle {
            width: 18
            height: 18
            radius: 9
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "white"
            border.color: CVColor.hair
            border.width: 1

            Behavior on x {
                enabled: !CVAppearance.reduceMotion
                NumberAnimation { duration: 120 }
            }
        }
    }
}
