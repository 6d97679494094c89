import QtQuick
import QtTest
import CorvaneDesign

Item {
    id: root
    width: 600
    height: 400

    Column {
        width: 380
        CVMetricGroup {
            id: group
            width: parent.width
            metrics: [{ label: "Builds", value: 12480 }, { label: "Failed", value: undefined },
                { label: "Queued", value: 3 }, { label: "Owner", value: "Ada" }]
        }
        CVMetricGroup {
            id: empty
            width: parent.width
            metrics: [{ label: "Builds", value: undefined }, { label: "Owner", value: "  " }]
        }
    }

    TestCase {
        name: "CVMetricGroup"
        when: windowShown

        function flowOf(card) {
            return findChild(card, "flow")
        }

        function test_groupWithoutValuesRendersNothing() {
            compare(empty.visible, false)
            compare(flowOf(empty).children.length, 1)  // the Repeater alone, no tile
        }

        function test_tilesWithoutValueAreLeftOut() {
            compare(group.visible, true)
            const flow = flowOf(group)
            flow.ensurePolished()
            // Repeater plus three tiles; "Failed" has no value.
            compare(flow.children.length, 4)
            verify(flow.rowCount >= 1)
        }

        function test_tilesWrapAtTheCardsWidth() {
            const flow = flowOf(group)
            group.width = 2000
            flow.ensurePolished()
            compare(flow.rowCount, 1)
            group.width = 120
            flow.ensurePolished()
            compare(flow.rowCount, 3)
            group.width = 380
        }
    }
}
