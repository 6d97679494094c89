import QtQuick
import CorvaneDesign

// The thin bar of a used share: a pale track as wide as the meter and a fill for the share, never thinner
// than a dot of the bar's height. The fill moves without overshoot when the shown share changes (and jumps
// when motion is reduced). Decorative: the row that holds it says the share.
Item {
    id: root

    property real fraction
    property real barHeight: 3

    implicitHeight: root.barHeight
    Accessible.ignored: true

    CVUsageMeterModel {
        id: meter
        fraction: root.fraction
        barHeight: root.barHeight
        trackWidth: root.width
        shownFraction: root.shownFraction
    }

    // Bound to the clamped share alone: a change of `fraction` that leaves it where it was starts no spring.
    property real shownFraction: meter.clampedFraction
    Behavior on shownFraction {
        objectName: "shareSpring"
        enabled: !CVAppearance.reduceMotion
        NumberAnimation {
            duration: CVSpring.duration(CVSpring.usageMeterResponse)
            easing: CVSpring.easing
        }
    }

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        height: root.barHeight
        radius: height / 2
        color: CVChartPalette.blueWash
    }
    Rectangle {
        objectName: "meterFill"
        anchors.verticalCenter: parent.verticalCenter
        visible: meter.showsFill
        width: meter.fillWidth
        height: root.barHeight
        radius: height / 2
        color: CVChartPalette.seriesBlue
    }
}
