import QtQuick
import QtTest
import CorvaneDesign

// Texts whose digits must be of equal width use the family the tokens name, and in it every digit is as wide
// as "0"; the letters around them stay the text family's (no monospaced family in the middle of a row).
TestCase {
    id: testCase
    name: "PlannerEqualDigits"
    when: windowShown

    FontMetrics { id: metrics }

    Component {
        id: plannerRow
        CVPlannerRow { width: 400; title: "Dark mode"; appName: "Notes"; version: "2.11"; typeLabel: "Feature" }
    }
    Component { id: valueRow; CVPlannerValueRow { title: "Position"; value: "3 of 12"; monospacedDigits: true } }

    function test_digitsOfEqualWidth_data() {
        return [
            { tag: "row version", component: plannerRow, label: "plannerRowVersion" },
            { tag: "value row", component: valueRow, label: "valueText" },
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
        const letters = metrics.advanceWidth("of")
        metrics.font = Qt.font({ family: CVFont.body.family, pixelSize: label.font.pixelSize,
                                 weight: label.font.weight })
        compare(letters, metrics.advanceWidth("of"), "letters")
    }
}
