import QtQuick
import CorvaneDesign
import TarnelSetup

// The selection mark of a choice row: a filled check in the accent colour when `on`, else an empty circle.
Item {
    id: root

    property bool on: false

    implicitWidth: mark.width
    implicitHeight: mark.height
    Accessible.role: Accessible.Indicator
    Accessible.name: ChromeRules.selectedLabel(root.on)

    CVSymbolImage {
        id: mark
        name: ChromeRules.selectedSymbol(root.on)
        color: root.on ? CVColor.accent : CVColor.text3
        font: CVFont.system(20, Font.Normal)
    }
}
