import QtQuick
import CorvaneDesign

// The pulsing "running" mark: an accent dot that dims to 0.35 and back once per 1.6 s, drawn still at full
// opacity while the appearance asks for reduced motion. Decorative: hidden from accessibility.
Item {
    id: root

    readonly property real diameter: 7
    readonly property real period: 1.6
    readonly property real restingOpacity: 0.35
    // The opacity the pulse would show; the dot ignores it under reduced motion.
    property real pulse: 1
    readonly property bool pulsing: pulseAnimation.running

    implicitWidth: root.diameter
    implicitHeight: root.diameter
    Accessible.ignored: true

    Rectangle {
        objectName: "runningDotFill"
        anchors.centerIn: parent
        width: root.diameter
        height: root.diameter
        radius: root.diameter / 2
        color: CVColor.accent
        opacity: CVAppearance.reduceMotion ? 1 : root.pulse
    }

    SequentialAnimation on pulse {
        id: pulseAnimation
        running: !CVAppearance.reduceMotion
        loops: Animation.Infinite
        NumberAnimation { to: root.restingOpacity; duration: root.period * 500; easing.type: Easing.InOutQuad }
        NumberAnimation { to: 1; duration: root.period * 500; easing.type: Easing.InOutQuad }
    }
}
