import QtQuick
import QtTest
import CorvaneDesign

TestCase {
    id: testCase
    name: "ConsoleAndWins"
    width: 640
    height: 600
    // A TestCase is hidden by default, and hidden items take no clicks.
    visible: true
    when: windowShown

    Component {
        id: consoleComponent
        CVConsole { width: 400 }
    }

    Component {
        id: streakComponent
        CVStreak {}
    }

    function test_console_data() {
        return [
            { tag: "final line feed", text: "a\nb\n", rows: 3 },
            { tag: "empty text", text: "", rows: 1 },
            { tag: "CRLF", text: "a\r\nb", rows: 3 },
        ]
    }

    function test_console(data) {
        const box = createTemporaryObject(consoleComponent, testCase, { text: data.text })
        compare(box.lines.length, data.rows)
        verify(box.shows)
    }

    function test_console_without_lines_takes_no_space() {
        const box = createTemporaryObject(consoleComponent, testCase, { lines: [] })
        verify(!box.shows)
        compare(box.implicitHeight, 0)
    }

    function test_console_cap() {
        const box = createTemporaryObject(consoleComponent, testCase,
                                              { text: "1\n2\n3\n4\n5\n6\n7\n8", maxVisibleLines: 3 })
        compare(box.implicitHeight, 84)
        const none = createTemporaryObject(consoleComponent, testCase, { text: "1\n2", maxVisibleLines: 0 })
        compare(none.implicitHeight, 24)
    }

    function test_console_scroll_bar_data() {
        return [
            { tag: "longer than its cap", text: "1\n2\n3\n4\n5", cap: 2, shown: true },
            { tag: "shorter than its cap", text: "1\n2", cap: 3, shown: false },
            { tag: "no cap", text: "1\n2\n3\n4\n5", cap: undefined, shown: false },
        ]
    }

    function test_console_scroll_bar(data) {
        const box = createTemporaryObject(consoleComponent, testCase, { text: data.text, maxVisibleLines: data.cap })
        waitForRendering(box)
        const bar = findChild(box, "consoleScrollBar")
        verify(bar !== null)
        if (data.shown)
            tryVerify(() => bar.visible && bar.contentItem.opacity > 0, 1000, data.tag)
        else
            compare(bar.visible && bar.contentItem.opacity > 0, false, data.tag)
    }

    function test_streak() {
        const hidden = createTemporaryObject(streakComponent, testCase, { weeks: 1 })
        verify(hidden.isHidden)
        const shown = createTemporaryObject(streakComponent, testCase, { weeks: 4, detail: "Best 9" })
        verify(!shown.isHidden)
        compare(shown.Accessible.name, "4 weeks in a row, Best 9")
    }
}
