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

        function test_paceVerdictIsColouredByItsStatus() {
            verify(acting.Accessible.name.indexOf("Running hot") >= 0)
            const hot = findChild(acting, "statusTextLabel")
            verify(hot !== null)
            compare(hot.color, CVColor.amberText)
            compare(findChild(inert, "statusTextLabel").color, CVColor.text3)
        }
    }
}
