import QtQuick
import QtTest
import CorvaneDesign

Item {
    id: root
    width: 480
    height: 400

    property int taps: 0

    Column {
        width: parent.width
        CVUsageGlanceRow {
            id: inert
            width: parent.width
            providerName: "Alpha"
            symbol: "sparkles"
            usedFraction: 0.42
            windowMinutes: 10080
            pace: CVUsagePaceModel { usedFraction: 0.42 }
        }
        CVUsageGlanceRow {
            id: acting
            width: parent.width
            providerName: "Beta"
            planLabel: "Team"
            symbol: "flame"
            usedFraction: 0.7
            windowMinutes: 300
            showsMeter: true
            now: new Date(2026, 2, 2, 12, 0)
            resetsAt: new Date(2026, 2, 2, 14, 30)
            pace: CVUsagePaceModel {
                usedFraction: 0.7
                windowSeconds: 18000
                now: new Date(2026, 2, 2, 12, 0)
                resetsAt: new Date(2026, 2, 2, 14, 30)
            }
            action: function() { root.taps += 1 }
        }
        CVUsageGlanceRow {
            id: hot
            width: 480
            providerName: "Gamma"
            symbol: "flame"
            usedFraction: 0.7
            windowMinutes: 300
            now: new Date(2026, 2, 2, 12, 0)
            resetsAt: new Date(2026, 2, 2, 14, 30)
            pace: CVUsagePaceModel {
                usedFraction: 0.7
                windowSeconds: 18000
                now: new Date(2026, 2, 2, 12, 0)
                resetsAt: new Date(2026, 2, 2, 14, 30)
            }
        }
    }

    TestCase {
        name: "CVUsageGlanceRow"
        when: windowShown

        function init() {
            root.taps = 0
        }

        function test_accessibilityTextOfTheExample() {
            compare(inert.Accessible.name, "Alpha, 42% of weekly window, no reset data, Pace unknown")
            compare(inert.Accessible.role, Accessible.StaticText)
        }

        function test_rowWithoutActionIsInert() {
            mouseClick(inert)
            compare(root.taps, 0)
            verify(!inert.activeFocusOnTab)
        }

        function test_rowWithActionIsAButtonOverItsWholeRectangle() {
            compare(acting.Accessible.role, Accessible.Button)
            mouseClick(acting, 2, 2)  // inside the top padding
            compare(root.taps, 1)
            acting.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(root.taps, 2)
        }

        function test_paceVerdictWrapsWithinItsRow_data() {
            return [
                {tag: "wide row", width: 480, wraps: false},
                {tag: "240-point row", width: 240, wraps: true},
                {tag: "150-point row", width: 150, wraps: true},
            ]
        }
        function test_paceVerdictWrapsWithinItsRow(data) {
            hot.width = data.width
            waitForRendering(hot)
            const label = findChild(hot, "statusTextLabel")
            verify(label.text.indexOf("Running hot \u2014 at this rate") === 0, label.text)
            const corner = label.mapToItem(hot, label.contentWidth, label.contentHeight)
            verify(corner.x <= hot.width, data.tag + ": the verdict ends at " + corner.x)
            verify(corner.y <= hot.height, data.tag + ": the verdict's last line is at " + corner.y)
            compare(label.lineCount > 1, data.wraps, data.tag)
            // The header gives way too: the used share stays inside the row.
            const used = findChild(hot, "usedLine")
            const usedEnd = used.mapToItem(hot, used.width, 0).x
            verify(usedEnd <= hot.width, data.tag + ": the used share ends at " + usedEnd)
            // With room for them, the texts stay whole.
            compare(findChild(hot, "providerLine").truncated, data.width < 240, data.tag + ": provider")
            compare(used.truncated, data.width < 240, data.tag + ": used share")
        }

        function test_paceVerdictIsColouredByItsStatus() {
            verify(acting.Accessible.name.indexOf("Running hot") >= 0)
            const hot = findChild(acting, "statusTextLabel")
            verify(hot !== null)
            compare(hot.color, CVColor.amberText)
            compare(findChild(inert, "statusTextLabel").color, CVColor.text3)
        }
    }
}
