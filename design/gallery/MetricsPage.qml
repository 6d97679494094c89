import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The gallery's page of the metric widgets: metric tiles on their wrapping card and the usage meter.
ColumnLayout {
    id: page
    spacing: CVSpacing.l

    Label { text: "Metrics"; font: CVFont.display; color: CVColor.text }

    Label { text: "Metric group"; font: CVFont.heading; color: CVColor.text }
    CVMetricGroup {
        Layout.fillWidth: true
        metrics: [{ label: "Builds", value: 12480 }, { label: "Failures", value: undefined },
            { label: "Queued", value: 3 }, { label: "Median time", value: "4m 12s" },
            { label: "Owner", value: " Ada " }]
    }
    Label { text: "In 200 points the tiles wrap"; font: CVFont.caption; color: CVColor.text2 }
    CVMetricGroup {
        Layout.preferredWidth: 200
        metrics: [{ label: "Builds", value: 12480 }, { label: "Queued", value: 3 },
            { label: "Median time", value: "4m 12s" }]
    }
    Label { text: "A group without values shows nothing below this line"; font: CVFont.caption; color: CVColor.text2 }
    CVMetricGroup {
        Layout.fillWidth: true
        metrics: [{ label: "Builds", value: undefined }, { label: "Owner", value: "  " }]
    }

    Label { text: "Usage meter"; font: CVFont.heading; color: CVColor.text }
    Repeater {
        model: [0, 0.01, 0.42, 1.5]
        delegate: RowLayout {
            required property var modelData
            spacing: CVSpacing.m
            Label {
                Layout.preferredWidth: 60
                text: String(modelData)
                font: CVFont.caption
                color: CVColor.text2
            }
            CVUsageMeter {
                Layout.preferredWidth: 200
                fraction: modelData
            }
        }
    }
}
