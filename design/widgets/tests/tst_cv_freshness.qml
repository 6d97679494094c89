import QtQuick
import QtTest
import CorvaneDesign

Item {
    width: 300
    height: 100

    CVFreshness {
        id: freshness
        kind: CVFreshnessModel.Offline
        now: new Date(2026, 2, 2, 12, 0, 0)
    }

    TestCase {
        name: "CVFreshness"
        when: windowShown

        function test_lineFollowsDateAndNow() {
            compare(freshness.Accessible.name, "Offline")
            freshness.date = new Date(2026, 2, 2, 11, 50, 0)
            compare(freshness.Accessible.name, "Offline \u00B7 10m ago")
            freshness.kind = CVFreshnessModel.Live
            compare(freshness.Accessible.name, "Live \u00B7 10m ago")
            freshness.now = new Date(2026, 2, 2, 13, 50, 0)
            compare(freshness.Accessible.name, "Live \u00B7 2h ago")
        }
    }
}
