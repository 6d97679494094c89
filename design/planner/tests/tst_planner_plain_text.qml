import QtQuick
import QtQuick.Controls
import QtTest
import CorvaneDesign
import CorvaneDesignSamples

// Texts the host passes in are shown as typed: markup in a title, a name or a version is never rendered.
TestCase {
    id: testCase
    name: "PlannerPlainText"
    width: 640
    height: 2400
    visible: true
    when: windowShown

    Component { id: rowComponent; CVPlannerRow { width: 400 } }
    Component { id: editorComponent; CVPlannerEditor { width: 600 } }
    Component { id: sampleComponent; PlannerEditorSample {} }

    // Every text item (one with a text format) under `item` whose text holds `mark`.
    function textsHolding(item, mark, found) {
        if (typeof item.text === "string" && item.textFormat !== undefined && item.text.indexOf(mark) >= 0)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            textsHolding(item.children[i], mark, found)
        return found
    }

    function comboBoxes(item, found) {
        if (item instanceof ComboBox)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            comboBoxes(item.children[i], found)
        return found
    }

    // The editor's views plus the open lists of its pickers, whose entries live in the window's overlay.
    function shownTexts(view, mark) {
        const found = textsHolding(view, mark, [])
        for (const box of comboBoxes(view, [])) {
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            textsHolding(box.popup.contentItem, mark, found)
            box.popup.close()
            tryCompare(box.popup, "visible", false)
        }
        return found
    }

    function test_hostTextsArePlain_data() {
        return [
            {tag: "planner row", editor: false,
             properties: {title: "Dark<br>mode<br>now", appName: "<b>Ada</b>", version: "<b>2.4</b>",
                          typeLabel: "<i>Feature</i>"},
             marks: ["Dark<br>mode<br>now", "<b>Ada</b>", "<b>2.4</b>", "<i>Feature</i>"]},
            {tag: "editor", editor: true, spec: {markup: true, unavailableReason: "<b>Offline</b>"},
             marks: ["<b>Dark mode for the editor</b>", "<b>Follow the system", "<b>Check contrast",
                     "<b>Notes</b>", "<b>Tasks</b>", "<b>2.5</b>", "<b>Release notes 2.4</b>",
                     "<b>Start from the palette", "<b>Planned for 2.4.</b>", "<b>Offline</b>"]},
        ]
    }
    function test_hostTextsArePlain(data) {
        let view
        if (data.editor) {
            const sample = createTemporaryObject(sampleComponent, testCase)
            view = createTemporaryObject(editorComponent, testCase, {controller: sample.make(data.spec)})
        } else {
            view = createTemporaryObject(rowComponent, testCase, data.properties)
        }
        verify(view !== null, data.tag)
        waitForRendering(view)
        for (const mark of data.marks) {
            const texts = shownTexts(view, mark)
            verify(texts.length > 0, data.tag + ": " + mark + " is shown")
            for (const text of texts)
                compare(text.textFormat, Text.PlainText, data.tag + ": " + mark)
        }
    }

    function test_markupTitleKeepsOneLine() {
        const row = createTemporaryObject(rowComponent, testCase, {title: "Dark<br>mode<br>now"})
        waitForRendering(row)
        compare(findChild(row, "plannerRowTitle").lineCount, 1)
    }
}
