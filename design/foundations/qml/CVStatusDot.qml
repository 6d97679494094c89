import QtQuick
import CorvaneDesign

// A status as a 7-point dot in the status's mark colour; while `isRunning` it is the pulsing running dot,
// whatever the status. Decorative: hidden from accessibility.
Item {
    id: root

    property int status: CVStatus.Idle
    property bool isRunning: false
    readonly property real diameter: 7
    // The colour the still dot is filled with.
    readonly property color fill: CVColor[CVStatus.markToken(root.status)]

    implicitWidth: root.diameter
    implicitHeight: root.diameter
    Accessible.ignored: true

    Rectangle {
        objectName: "statusDotFill"
        visible: !root.isRunning
        anchors.centerIn: parent
        width: root.diameter
        height: root.diameter
        radius: root.diameter / 2
        color: root.fill
    }

    CVRunningDot {
        objectName: "statusDotRunning"
        visible: root.isRunning
        anchors.centerIn: parent
    }
}
