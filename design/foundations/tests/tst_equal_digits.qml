import QtQuick
import QtTest
import CorvaneDesign

// Texts whose digits must be of equal width use the family the tokens name, and in it every digit is as wide
// as "0".
TestCase {
    id: testCase
    name: "FoundationsEqualDigits"
    when: windowShown

    FontMetrics { id: metrics }

    Component { id: runningText; CVRunningText { text: "Writing 1 of 12" } }
    Component { id: rowValue; CVRowValue { value: "1,204 MB" } }
    Component { id: sectionHeader; CVSectionHeader { title: "Apps"; count: 1111 } }

    function test_digitsOfEqualWidth_data() {
        return [
            { tag: "running text", component: runningText, label: "runningTextLabel" },
            { tag: "row value", component: rowValue, label: "" },
            { tag: "section count", component: sectionHeader, label: "sectionCount" },
        ]
    }

    function test_digitsOfEqualWidth(data) {
        const view = createTemporaryObject(data.component, testCase)
        const label = data.label === "" ? view : findChild(view, data.label)
        verify(label !== null, data.label)
        compare(label.font.family, CVFont.digitsFamily)
        compare(label.fontInfo.family, CVFont.digitsFamily)
        metrics.font = label.font
        const zero = metrics.advanceWidth("0")
        for (const digit of "123456789")
            compare(metrics.advanceWidth(digit), zero, digit)
    }
}
