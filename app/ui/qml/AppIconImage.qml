import QtQuick

// The application's own icon at `size`. Decorative.
Item {
    id: root

    property real size: 22

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    Image {
        anchors.fill: parent
        sourceSize: Qt.size(root.size * 2, root.size * 2)
        source: "qrc:/TarnelSetup/icons/tarnel-setup.svg"
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
