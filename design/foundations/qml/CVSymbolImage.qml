import QtQuick
import CorvaneDesign

// One named symbol of the library's set, tinted `color` and sized from `font` like a glyph of that text
// style (or set `size`). An unknown name draws nothing. Decorative: hidden from accessibility.
Image {
    id: root

    property string name
    property color color: CVColor.text
    property font font: CVFont.body
    property real size: Math.round(root.font.pixelSize * 1.2)

    width: root.size
    height: root.size
    sourceSize: Qt.size(root.size, root.size)
    source: CVSymbols.url(root.name, root.color)
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
