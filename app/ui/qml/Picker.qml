import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The screens' pop-up picker of fixed options: edged like DefaultButton so it reads as a control on every
// surface, and wide enough for its widest option in its own font (measured again whenever the font or the
// options change) and its indicator, also while it is hidden. A screen reader hears its name, then the chosen
// option; in the open list, the chosen row is the selected one. Options are plain strings.
ComboBox {
    id: control

    // The arguments are what the measure depends on, so the binding follows them.
    readonly property real widestOptionWidth: widestOf(metrics.font, control.model, control.count)

    function widestOf(font, options, count) {
        let widest = 0
        for (let i = 0; i < count; ++i)
            widest = Math.max(widest, metrics.advanceWidth(control.textAt(i)))
        return Math.ceil(widest)
    }

    implicitContentWidthPolicy: ComboBox.ContentItemImplicitWidth
    // Room for the indicator whether or not the picker shows yet: the style leaves it out while hidden, and
    // Qt 6.4 layouts may keep the narrower width measured then.
    leftPadding: padding + (mirrored && indicator ? indicator.width + spacing : 0)
    rightPadding: padding + (!mirrored && indicator ? indicator.width + spacing : 0)
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            widestOptionWidth + contentItem.leftPadding + contentItem.rightPadding
                            + leftPadding + rightPadding)
    Layout.minimumWidth: control.implicitWidth
    Accessible.description: control.displayText

    background: Rectangle {
        implicitWidth: 140
        implicitHeight: 28
        radius: 6
        // Drawn without smoothing so the 1-pixel edge stays one whole pixel wherever the layout puts it.
        antialiasing: false
        color: control.down ? CVColor.sunk : control.palette.button
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? control.palette.highlight : control.palette.mid
    }

    // The style's own row, which also tells an assistive tool which option is the chosen one.
    delegate: ItemDelegate {
        required property var modelData
        required property int index

        width: ListView.view.width
        text: modelData
        palette.text: control.palette.text
        palette.highlightedText: control.palette.highlightedText
        font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
        Accessible.selectable: true
        Accessible.selected: control.currentIndex === index
    }

    FontMetrics {
        id: metrics
        font: control.font
    }
}
