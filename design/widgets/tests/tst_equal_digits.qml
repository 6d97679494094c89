import QtQuick
import QtTest
import CorvaneDesign

// Texts whose digits must be of equal width use the family the tokens name, and in it every digit is as wide
// as "0".
TestCase {
    id: testCase
    name: "WidgetsEqualDigits"
    when: windowShown

    FontMetrics { id: metrics }

    Component {
        id: switcherRow
        CVAppSwitcherRow {
            width: 400
            // Shaped as the sheet hands a row its app.
            app: ({ id: "mail", name: "Mail", status: CVStatus.Working, workingVersion: "2.1.10",
                    resolvedStatusWord: "Working", reasonLine: "", accessibilitySummary: "Mail, 2.1.10, Working" })
        }
    }
    Component { id: metric; CVMetric { label: "Builds"; value: 1111 } }
    Component {
        id: usageRow
        CVUsageGlanceRow {
            width: 400
            providerName: "Alpha"
            symbol: "sparkles"
            usedFraction: 0.11
            windowMinutes: 300
            now: new Date(2026, 2, 1, 11, 0)
            resetsAt: new Date(2026, 2, 1, 11, 11)
            pace: CVUsagePaceModel { usedFraction: 0.11 }
        }
    }
    Component { id: winRow; CVWinRow { width: 400; symbol: "flame"; headline: "First release"; dateLabel: "Mar 11" } }

    function test_digitsOfEqualWidth_data() {
        return [
            { tag: "switcher row version", component: switcherRow, label: "appVersion" },
            { tag: "metric value", component: metric, label: "metricValue" },
            { tag: "usage used line", component: usageRow, label: "usedLine" },
            { tag: "usage reset line", component: usageRow, label: "resetLine" },
            { tag: "win date", component: winRow, label: "winDate" },
        ]
    }

    function test_digitsOfEqualWidth(data) {
        const view = createTemporaryObject(data.component, testCase)
        const label = findChild(view, data.label)
        verify(label !== null, data.label)
        compare(label.font.family, CVFont.digitsFamily)
        compare(label.fontInfo.family, CVFont.digitsFamily)
        metrics.font = label.font
        const zero = metrics.advanceWidth("0")
        for (const digit of "123456789")
            compare(metrics.advanceWidth(digit), zero, digit)
    }
}
