import QtQuick
import CorvaneDesign

// Metric tiles on one card, wrapping into as many rows as the width needs. `metrics` is a list of
// {label, value} in display order; tiles without a value are left out, and without any value the group
// is hidden and takes no place.
Rectangle {
    id: root

    property var metrics: []

    visible: !group.isEmpty
    implicitWidth: flow.implicitWidth + 2 * CVSpacing.l
    implicitHeight: flow.implicitHeight + 2 * CVSpacing.l
    color: CVColor.panel
    radius: CVRadius.card
    border.width: CVRadius.hairWidth
    border.color: CVColor.hair

    CVMetricGroupModel {
        id: group
        metrics: root.metrics
    }

    CVFlowLayout {
        id: flow
        objectName: "flow"
        x: CVSpacing.l
        y: CVSpacing.l
        width: Math.max(0, root.width - 2 * CVSpacing.l)
        spacing: 24
        rowSpacing: 12

        Repeater {
            model: group.visibleMetrics
            delegate: CVMetric {
                required property var modelData
                label: modelData.label
                value: modelData.text
            }
        }
    }
}
