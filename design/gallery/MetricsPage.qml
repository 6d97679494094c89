import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The gallery's page of the metric widgets: freshness, metric tiles on their wrapping card, the usage glance
// row and its meter. Every view measures against one fixed moment, so the page looks the same on every run.
ColumnLayout {
    id: page
    spacing: CVSpacing.l

    readonly property date now: new Date(2026, 2, 2, 12, 0, 0)

    Label { text: "Metrics"; font: CVFont.display; color: CVColor.text }

    Label { text: "Freshness"; font: CVFont.heading; color: CVColor.text }
    RowLayout {
        spacing: CVSpacing.xl
        CVFreshness { kind: CVFreshnessModel.Live; date: new Date(2026, 2, 2, 11, 59, 57); now: page.now }
        CVFreshness { kind: CVFreshnessModel.Live; date: new Date(2026, 2, 2, 11, 59, 18); now: page.now }
        CVFreshness { kind: CVFreshnessModel.Cached; date: new Date(2026, 2, 2, 9, 30, 0); now: page.now }
        CVFreshness { kind: CVFreshnessModel.Offline; date: new Date(2026, 2, 2, 11, 50, 0); now: page.now }
        CVFreshness { kind: CVFreshnessModel.Offline; now: page.now }
    }

    Label { text: "Metric group"; font: CVFont.heading; color: CVColor.text }
    CVMetricGroup {
        Layout.fillWidth: true
        metrics: [{ label: "Builds", value: 12480 }, { label: "Failures", value: undefined },
            { label: "Queued", value: 3 }, { label: "Median time", value: "4m 12s" },
            { label: "Owner", value: " Ada " }, { label: "Lead", value: "<b>Ada</b>" }]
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

    Label { text: "Usage glance"; font: CVFont.heading; color: CVColor.text }
    ColumnLayout {
        Layout.fillWidth: false
        Layout.preferredWidth: 520
        spacing: 0
        Repeater {
            model: [
                { provider: "Alpha", plan: undefined, symbol: "sparkles", used: 0.42, minutes: 10080,
                    resetIn: undefined, meter: false, acts: false },
                { provider: "Beta", plan: "Team", symbol: "flame", used: 0.3, minutes: 300, resetIn: 9000,
                    meter: true, acts: true },
                { provider: "Gamma", plan: "Pro", symbol: "desktopcomputer", used: 0.5, minutes: 300,
                    resetIn: 9000, meter: true, acts: true },
                { provider: "Delta", plan: "", symbol: "wifi", used: 0.7, minutes: 300, resetIn: 9000,
                    meter: true, acts: false },
                { provider: "Epsilon", plan: "Max", symbol: "flame", used: 0.86, minutes: 300, resetIn: 9000,
                    meter: true, acts: true },
                { provider: "Zeta", plan: undefined, symbol: "sparkles", used: 0.004, minutes: 1440,
                    resetIn: 0, meter: true, acts: false }
            ]
            delegate: CVUsageGlanceRow {
                required property var modelData
                readonly property date reset: modelData.resetIn === undefined ? new Date(NaN)
                    : new Date(page.now.getTime() + modelData.resetIn * 1000)
                Layout.fillWidth: true
                providerName: modelData.provider
                planLabel: modelData.plan
                symbol: modelData.symbol
                usedFraction: modelData.used
                windowMinutes: modelData.minutes
                resetsAt: reset
                showsMeter: modelData.meter
                now: page.now
                pace: CVUsagePaceModel {
                    usedFraction: modelData.used
                    windowSeconds: modelData.minutes * 60
                    resetsAt: reset
                    now: page.now
                }
                action: modelData.acts ? function() {} : undefined
            }
        }
    }

    Label { text: "In 240 points the verdict wraps"; font: CVFont.caption; color: CVColor.text2 }
    CVUsageGlanceRow {
        id: narrowGlance
        readonly property date reset: new Date(page.now.getTime() + 9000 * 1000)
        Layout.fillWidth: false
        Layout.preferredWidth: 240
        providerName: "Delta"
        symbol: "wifi"
        usedFraction: 0.7
        windowMinutes: 300
        resetsAt: reset
        now: page.now
        pace: CVUsagePaceModel { usedFraction: 0.7; windowSeconds: 18000; resetsAt: narrowGlance.reset; now: page.now }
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
