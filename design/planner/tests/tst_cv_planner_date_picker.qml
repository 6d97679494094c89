import QtQuick
import QtQuick.Controls
import QtTest
import CorvaneDesign
import CorvaneDesignSamples

// The day clicked in the target date's month grid is the day stored, in any time zone (the test runs under
// several: see the design tests' registration).
TestCase {
    id: testCase
    name: "CVPlannerDatePicker"
    width: 640
    height: 2400
    visible: true
    when: windowShown

    Component { id: editorComponent; CVPlannerEditor { width: 600 } }
    Component { id: sampleComponent; PlannerEditorSample {} }

    // The grid's cell of `day` in `month` (0-11).
    function dayCell(item, month, day) {
        if (typeof item.model === "object" && item.model !== null && item.model.day === day
                && item.model.month === month)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = dayCell(item.children[i], month, day)
            if (found !== null)
                return found
        }
        return null
    }

    function test_clickedDayIsStored_data() {
        // The sample's target date is 1 March 2026, so the grid opens on March 2026.
        return [
            {tag: "a day of the month", month: 3, day: 8},
            {tag: "the last day of the month", month: 3, day: 31},
            {tag: "a day of the next month shown in the grid", month: 4, day: 1},
        ]
    }
    function test_clickedDayIsStored(data) {
        const sample = createTemporaryObject(sampleComponent, testCase)
        const editor = createTemporaryObject(editorComponent, testCase, {controller: sample.make({})})
        waitForRendering(editor)
        const button = findChild(editor, "datePickerButton")
        verify(button !== null)
        mouseClick(button)
        const popup = findChild(editor, "datePickerPopup")
        verify(popup !== null)
        tryCompare(popup, "opened", true)
        const cell = dayCell(popup.contentItem, data.month - 1, data.day)
        verify(cell !== null, data.tag)
        waitForRendering(cell)
        mouseClick(cell)
        compare([editor.form.targetYear, editor.form.targetMonth, editor.form.targetDayOfMonth],
                [2026, data.month, data.day], data.tag)
    }
}
