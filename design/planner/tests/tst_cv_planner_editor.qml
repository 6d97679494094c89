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

    function test_aLongNoteWrapsWithinItsSection() {
        const made = makeEditor({unavailableReason: "The planner could not be reached because the workspace's "
                                 + "connection was refused several times in a row; try again later"})
        const note = section(made.editor, "unavailableSection")
        waitForRendering(made.editor)
        const label = findChild(note, "statusTextLabel")
        verify(label !== null)
        const right = label.mapToItem(note, label.width, 0).x
        verify(right <= note.width, "the note ends at " + right + " in a section " + note.width + " wide")
        verify(label.lineCount > 1, "the note did not wrap")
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

    // WCAG contrast ratio of two colours.
    function contrast(a, b) {
        const lum = c => [c.r, c.g, c.b].map(v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4))
                                         .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0)
        const la = lum(a)
        const lb = lum(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

    // Switches: the on track in the accent, and the knob apart from its track (3:1, the contrast asked of a
    // control's parts) on and off, light and dark.
    function test_switchesTintedWithTheKnobApart_data() {
        const rows = []
        for (const scheme of ["light", "dark"])
            for (const name of ["noTargetDateSwitch", "showPubliclySwitch"])
                for (const on of [true, false])
                    rows.push({ tag: scheme + " " + name + (on ? " on" : " off"), dark: scheme === "dark",
                                name: name, on: on })
        return rows
    }

    function test_switchesTintedWithTheKnobApart(data) {
        CVAppearance.schemeOverride = data.dark ? CVAppearance.Dark : CVAppearance.Light
        try {
            const made = makeEditor({})
            const control = section(made.editor, data.name)
            control.checked = data.on
            const track = control.indicator
            const knob = track.children[0]
            if (data.on)
                verify(Qt.colorEqual(track.color, CVColor.accent), String(track.color))
            verify(contrast(knob.color, track.color) >= 3,
                   "knob " + knob.color + " on track " + track.color)
        } finally {
            CVAppearance.schemeOverride = CVAppearance.FollowDesktop
        }
    }

    // Shorter than its form, the editor scrolls the sections in their own list; the bar stays in view, and a
    // field reached from the keyboard scrolls into view.
    function test_formScrollsUnderItsBar() {
        const made = makeEditor({})
        made.editor.height = 480
        waitForRendering(made.editor)
        const list = section(made.editor, "formList")
        verify(list.contentHeight > list.height)
        const inView = (item, area) => {
            const at = item.mapToItem(area, 0, 0)
            return at.y >= -0.5 && at.y + item.height <= area.height + 0.5
        }
        const field = section(made.editor, "newTaskField")
        verify(!inView(field, list))
        field.forceActiveFocus()
        verify(inView(field, list), "the focused field")

        list.contentY = list.contentHeight - list.height
        waitForRendering(made.editor)
        verify(inView(section(made.editor, "trashSection"), list), "the last section")
        verify(inView(section(made.editor, "saveButton"), made.editor), "Save")
        let inside = section(made.editor, "editorToolbar")
        while (inside !== null && inside !== list)
            inside = inside.parent
        compare(inside, null, "the bar is not in the scrolling list")
    }

    // The loaded icon is cut to the rounded corners (radius 20 x 0.2237): the corner shows no icon colour.
    function test_productIconClippedToItsCorners() {
        const sample = createTemporaryObject(sampleComponent, testCase)
        const icon = sample.makeIcon("#E0463A")
        const editor = createTemporaryObject(editorComponent, testCase,
                                             {controller: sample.make({iconURL: icon})})
        const image = section(editor, "productIconImage")
        tryVerify(() => image.loaded)
        waitForRendering(editor)
        // The whole editor is grabbed and the icon read at its place in it.
        const at = section(editor, "productIcon").mapToItem(editor, 0, 0)
        const shown = grabImage(editor)
        const scale = shown.width / editor.width
        const pixel = (x, y) => shown.pixel((at.x + x) * scale, (at.y + y) * scale)
        verify(Qt.colorEqual(pixel(10, 10), "#E0463A"), "middle " + pixel(10, 10))
        for (const [x, y] of [[0, 0], [19, 0], [0, 19], [19, 19]])
            verify(!Qt.colorEqual(pixel(x, y), "#E0463A"), "corner " + x + "," + y + " " + pixel(x, y))
    }
}
