import QtQuick
import QtTest
import CorvaneDesign

TestCase {
    id: testCase
    name: "CVPlannerRow"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: rowComponent
        CVPlannerRow {
            width: 400
        }
    }

    Component {
        id: marker
        Rectangle {
            objectName: "customIcon"
        }
    }

    function makeRow(properties) {
        const row = createTemporaryObject(rowComponent, testCase, properties)
        verify(row !== null)
        return row
    }

    function test_parts_data() {
        return [
            { tag: "every part", props: { status: CVStatus.Working, title: "Dark mode", appName: "Notes",
                                          version: "2.4", typeLabel: "Feature" },
              label: "Working, Dark mode, Notes, 2.4, Feature", app: true, version: true, type: true },
            { tag: "no app", props: { status: CVStatus.Idle, title: "Idea", version: "", typeLabel: "Idea" },
              label: "Idle, Idea, Idea", app: false, version: false, type: true },
            { tag: "ends with the app", props: { status: CVStatus.NeedsYou, title: "Ask", appName: "Notes" },
              label: "Needs you, Ask, Notes", app: true, version: false, type: false },
        ]
    }

    function test_parts(data) {
        const row = makeRow(data.props)
        compare(row.accessibilityText, data.label)
        compare(row.Accessible.name, data.label)
        compare(findChild(row, "plannerRowApp").visible, data.app)
        compare(findChild(row, "plannerRowVersion").visible, data.version)
        compare(findChild(row, "plannerRowType").visible, data.type)
    }

    function test_separator() {
        const row = makeRow({ title: "x", showsSeparator: false })
        verify(!findChild(row, "plannerRowSeparator").visible)
        row.showsSeparator = true
        const line = findChild(row, "plannerRowSeparator")
        verify(line.visible)
        compare(line.height, 1)
        compare(line.width, row.width)
        compare(line.y + line.height, row.height)
    }

    function test_iconComponentReplacesTheImageForm() {
        const row = makeRow({ title: "x", appName: "Notes", icon: marker })
        verify(findChild(row, "customIcon") !== null)
        compare(row.iconSize, 20)
    }

    function test_titleIsCutAfterThreeLines() {
        const row = makeRow({ title: "word ".repeat(200) })
        const title = findChild(row, "plannerRowTitle")
        compare(title.lineCount, 3)
        verify(title.truncated)
    }
}
