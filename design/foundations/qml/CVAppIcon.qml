import QtQuick
import QtQuick.Controls
import CorvaneDesign

// The square, rounded icon of an app: its image (scaled to fill) when `image` is given; else a tile of
// `placeholderTint` with the monogram of `monogram` (any text, usually the app's name) or the dashed app
// symbol in white; else a sunken tile with the same mark in tertiary colour. Corners: size x 0.2237.
// Decorative: hidden from accessibility.
Item {
    id: root

    property var image
    property real size: 20
    property var placeholderTint
    property var monogram
    readonly property var monogramText: CVAppIconRules.monogram(root.monogram)
    readonly property var content: CVAppIconRules.content(root.image, root.placeholderTint)
    readonly property real cornerRadius: CVAppIconRules.cornerRadius(root.size)
    readonly property bool tinted: root.content.tintedTile

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    CVRoundedImage {
        objectName: "appIconImage"
        anchors.fill: parent
        visible: root.content.image
        source: CVOptional.text(root.image)
        radius: root.cornerRadius
    }

    Rectangle {
        objectName: "appIconTile"
        anchors.fill: parent
        visible: !root.content.image
        radius: root.cornerRadius
        color: root.tinted ? root.placeholderTint : CVColor.sunk

        Label {
            objectName: "appIconMonogram"
            anchors.centerIn: parent
            visible: CVOptional.isPresent(root.monogramText)
            text: CVOptional.text(root.monogramText)
            font: CVFont.system(root.size * 0.46, Font.DemiBold)
            color: root.tinted ? Qt.rgba(1, 1, 1, 0.92) : CVColor.text3
            style: root.tinted ? Text.Outline : Text.Normal
            styleColor: Qt.rgba(0, 0, 0, 0.35)
        }
        CVSymbolImage {
            objectName: "appIconSymbol"
            anchors.centerIn: parent
            visible: !CVOptional.isPresent(root.monogramText)
            name: "app.dashed"
            color: root.tinted ? Qt.rgba(1, 1, 1, 0.92) : CVColor.text3
            font: CVFont.system(root.size * 0.45)
        }
    }
}
