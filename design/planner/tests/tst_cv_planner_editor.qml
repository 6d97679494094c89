import QtQuick
import QtQuick.Controls
import QtTest
import CorvaneDesign
import CorvaneDesignSamples

TestCase {
    id: testCase
    name: "CVPlannerEditor"
    width: 640
    height: 2400
    when: windowShown
    visible: true

    Component { id: editorComponent; CVPlannerEditor { width: 600 } }
    Component { id: sampleComponent; PlannerEditorSample {} }

    function makeEditor(spec) {
        const sample = createTemporaryObject(sampleComponent, testCase)
        const editor = createTemporaryObject(editorComponent, testCase, {controller: sample.make(spec)})
        verify(editor !== null)
        return {editor: editor, sample: sample}
    }

    function section(editor, name) {
        const found = findChild(editor, name)
        verify(found !== null, name)
        return found
    }

    readonly property var lockedSections: ["itemSection", "classificationSection", "productSection",
                                           "releaseSection", "scheduleSection", "aiWorkSection"]

    function test_unavailableReasonLocksSections_data() {
        return [
            {tag: "empty reason", spec: {unavailableReason: ""}, locked: true, note: false},
            {tag: "reason", spec: {unavailableReason: "Offline"}, locked: true, note: true},
            {tag: "no reason", spec: {}, locked: false, note: false},
        ]
    }
    function test_unavailableReasonLocksSections(data) {
        const made = makeEditor(data.spec)
        for (const name of lockedSections)
            compare(section(made.editor, name).rowsEnabled, !data.locked, name)
        compare(section(made.editor, "unavailableSection").visible, data.note)
        compare(section(made.editor, "saveButton").enabled, !data.locked)
        compare(section(made.editor, "cancelButton").enabled, true)
        compare(section(made.editor, "linkedPostPicker").enabled, !data.locked)
        compare(section(made.editor, "openPostButton").enabled, true)
        compare(section(made.editor, "unlinkPostButton").enabled, !data.locked)
        compare(section(made.editor, "newTaskRow").enabled, !data.locked)
    }

    function test_visibilityKeepsTheChosenSegmentChecked_data() {
        // The sample item is public.
        return [
            {tag: "the current choice", clicks: ["Public"], chosen: "Public"},
            {tag: "the other choice, then it again", clicks: ["Private", "Private"], chosen: "Private"},
            {tag: "the current choice three times", clicks: ["Public", "Public", "Public"], chosen: "Public"},
        ]
    }
    function test_visibilityKeepsTheChosenSegmentChecked(data) {
        const made = makeEditor({})
        for (const label of data.clicks)
            mouseClick(section(made.editor, "segment." + label))
        for (const label of ["Public", "Private"])
            compare(section(made.editor, "segment." + label).checked, label === data.chosen, data.tag + ": " + label)
        compare(made.editor.form.visibilityLabels[made.editor.form.visibilityIndex], data.chosen, data.tag)
    }

    function test_blankTitleDisablesSave_data() {
        return [
            {tag: "blank", title: " \n ", enabled: false},
            {tag: "word with blanks", title: " Dark ", enabled: true},
        ]
    }
    function test_blankTitleDisablesSave(data) {
        const made = makeEditor({title: data.title})
        compare(section(made.editor, "saveButton").enabled, data.enabled)
    }

    function test_chrome_data() {
        return [
            {tag: "standalone", embedded: false, cancel: true},
            {tag: "embedded", embedded: true, cancel: false},
        ]
    }
    function test_chrome(data) {
        const made = makeEditor({embedded: data.embedded})
        compare(section(made.editor, "cancelButton").visible, data.cancel)
        compare(section(made.editor, "saveButton").visible, true)
    }

    function test_tasksHeader_data() {
        return [
            {tag: "none", count: 0, header: "Tasks"},
            {tag: "one", count: 1, header: "Task"},
            {tag: "two", count: 2, header: "Tasks"},
        ]
    }
    function test_tasksHeader(data) {
        const made = makeEditor({taskCount: data.count})
        compare(section(made.editor, "tasksSection").header, data.header)
    }

    function test_itemWithoutIdShowsTheNote_data() {
        return [
            {tag: "new item", spec: {isNew: true}, note: true},
            {tag: "empty id", spec: {id: ""}, note: true},
            {tag: "existing item", spec: {}, note: false},
        ]
    }
    function test_itemWithoutIdShowsTheNote(data) {
        const made = makeEditor(data.spec)
        compare(section(made.editor, "tasksNote").visible, data.note)
        compare(section(made.editor, "taskList").visible, !data.note)
        compare(section(made.editor, "trashSection").visible, !data.note)
    }

    function test_busyEditorOffersNoTaskActions() {
        const made = makeEditor({answers: false})
        const row = findChild(made.editor, "taskCheckButton")
        verify(row !== null)
        mouseClick(section(made.editor, "openPostButton"))
        compare(made.sample.sentIntents, ["openPost"])
        compare(made.editor.form.isLocked, true)
        compare(section(made.editor, "saveButton").enabled, false)
        const taskRow = row.parent.parent.parent
        compare(taskRow.locked, true)
        compare(taskRow.swipe.enabled, false)
        compare(section(made.editor, "taskDragHandle").visible, false)
    }

    function test_addTaskFromTheField() {
        const made = makeEditor({taskCount: 1})
        const field = section(made.editor, "newTaskField")
        compare(section(made.editor, "addTaskButton").visible, false)
        field.forceActiveFocus()
        keyClick(Qt.Key_A)
        compare(section(made.editor, "addTaskButton").visible, true)
        keyClick(Qt.Key_Return)
        compare(made.sample.sentIntents, ["createTask"])
        compare(field.text, "")
        compare(section(made.editor, "tasksSection").header, "Tasks")
    }

    function test_deleteAsksFirst() {
        const made = makeEditor({})
        mouseClick(section(made.editor, "deleteItemButton"))
        compare(made.editor.form.confirmingDelete, true)
        compare(made.sample.sentIntents, [])
        made.editor.form.confirmingDelete = false
        compare(made.sample.sentIntents, [])
    }
}
