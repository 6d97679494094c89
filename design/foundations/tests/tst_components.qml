import QtQuick
import QtQuick.Layouts
import QtTest
import CorvaneDesign

TestCase {
    id: testCase
    name: "Components"
    when: windowShown
    width: 400
    height: 400
    visible: true

    Component { id: statusDot; CVStatusDot {} }
    Component { id: runningDot; CVRunningDot {} }
    Component { id: statusText; CVStatusText {} }
    Component { id: row; CVRow {} }
    Component { id: banner; CVDecisionBanner {} }
    Component { id: emptyState; CVEmptyState {} }
    Component { id: header; CVSectionHeader {} }
    Component { id: note; CVPlatformUpdateNote {} }
    Component { id: icon; CVAppIcon {} }
    Component {
        id: emptyStateHost
        // A host that gives the empty state its own width, as a sheet's column does.
        Item {
            readonly property Item emptyState: hosted
            height: 400
            ColumnLayout {
                anchors.fill: parent
                CVEmptyState {
                    id: hosted
                    symbol: "magnifyingglass"
                    title: "No app matches the words you typed in the search field"
                    detail: "Try fewer or different words, or clear the search to see every app in this workspace again."
                }
            }
        }
    }

    function init() {
        CVAppearance.schemeOverride = CVAppearance.Light
    }

    function cleanup() {
        CVAppearance.schemeOverride = CVAppearance.FollowDesktop
        CVAppearance.motionOverride = CVAppearance.FollowDesktopMotion
    }

    function shown(item, objectName) {
        const child = findChild(item, objectName)
        verify(child !== null, objectName)
        return child.visible
    }

    function test_runningDotIsAccentWhateverTheStatus_data() {
        return CVStatus.allCases.map(function(status) { return { tag: CVStatus.rawValue(status), status: status } })
    }

    function test_runningDotIsAccentWhateverTheStatus(data) {
        const dot = createTemporaryObject(statusDot, testCase, { status: data.status, isRunning: true })
        verify(!shown(dot, "statusDotFill"))
        verify(shown(dot, "statusDotRunning"))
        compare(findChild(dot, "runningDotFill").color, CVColor.accent)
        const still = createTemporaryObject(statusDot, testCase, { status: data.status, isRunning: false })
        verify(shown(still, "statusDotFill"))
        compare(findChild(still, "statusDotFill").color, CVColor[CVStatus.markToken(data.status)])
    }

    function test_runningDotStillUnderReducedMotion() {
        CVAppearance.motionOverride = CVAppearance.ReducedMotion
        const dot = createTemporaryObject(runningDot, testCase)
        const fill = findChild(dot, "runningDotFill")
        verify(!dot.pulsing)
        dot.pulse = dot.restingOpacity
        compare(fill.opacity, 1)
        CVAppearance.motionOverride = CVAppearance.FullMotion
        verify(dot.pulsing, "the same dot starts pulsing when motion is allowed again")
        compare(fill.opacity, dot.pulse)
        CVAppearance.motionOverride = CVAppearance.ReducedMotion
        verify(!dot.pulsing)
        compare(fill.opacity, 1)
    }

    function test_statusText_data() {
        return [
            { tag: "absent text shows the label", props: { status: CVStatus.NeedsYou }, shown: "Needs you" },
            { tag: "empty text stays empty", props: { status: CVStatus.NeedsYou, text: "" }, shown: "" },
            { tag: "given text", props: { status: CVStatus.Blocked, text: "Stuck" }, shown: "Stuck" },
        ]
    }

    function test_statusText(data) {
        const item = createTemporaryObject(statusText, testCase, data.props)
        const label = findChild(item, "statusTextLabel")
        compare(label.text, data.shown)
        compare(item.Accessible.name, data.shown)
        compare(label.color, CVColor[CVStatus.colorToken(data.props.status)])
    }

    function test_rowLeadingSlot_data() {
        return [
            { tag: "neither status nor symbol", props: {}, slot: false },
            { tag: "running without status", props: { isRunning: true }, slot: false },
            { tag: "symbol only", props: { symbol: "externaldrive" }, slot: true },
            { tag: "status", props: { status: CVStatus.Working }, slot: true },
        ]
    }

    function test_rowLeadingSlot(data) {
        data.props.title = "Row"
        const item = createTemporaryObject(row, testCase, data.props)
        compare(shown(item, "rowLeadingSlot"), data.slot)
    }

    function test_rowSubtitleSeparatorAndValue() {
        const item = createTemporaryObject(row, testCase, { title: "Row", subtitle: "", value: "" })
        verify(!shown(item, "rowSubtitle"))
        verify(!shown(item, "rowSeparator"))
        verify(!shown(item, "rowValue"))
        item.subtitle = "More"
        item.showsSeparator = true
        item.value = "12 GB"
        verify(shown(item, "rowSubtitle"))
        verify(shown(item, "rowSeparator"))
        verify(shown(item, "rowValue"))
    }

    function test_bannerButton_data() {
        const act = function() {}
        return [
            { tag: "title and action", props: { actionTitle: "Retry", action: act }, button: true },
            { tag: "empty title and action", props: { actionTitle: "", action: act }, button: true },
            { tag: "title only", props: { actionTitle: "Retry" }, button: false },
            { tag: "action only", props: { action: act }, button: false },
            { tag: "neither", props: {}, button: false },
        ]
    }

    function test_bannerButton(data) {
        data.props.title = "Can't reach Corvane"
        const item = createTemporaryObject(banner, testCase, data.props)
        compare(shown(item, "bannerButton"), data.button)
        const empty = createTemporaryObject(emptyState, testCase, data.props)
        compare(shown(empty, "emptyStateButton"), data.button)
    }

    function test_bannerRunsItsAction() {
        let pressed = 0
        const item = createTemporaryObject(banner, testCase, {
            width: 300, title: "Can't reach Corvane", actionTitle: "Retry", action: function() { pressed += 1 }
        })
        const button = findChild(item, "bannerButton")
        mouseClick(button)
        compare(pressed, 1)
    }

    function test_bannerDetailAndDot() {
        const item = createTemporaryObject(banner, testCase, { title: "Title", detail: "" })
        verify(!shown(item, "bannerDetail"))
        verify(!shown(item, "bannerDot"))
        item.status = CVStatus.Blocked
        item.detail = "Detail"
        verify(shown(item, "bannerDot"))
        verify(shown(item, "bannerDetail"))
    }

    function test_sectionCount_data() {
        return [
            { tag: "no count", count: undefined, shown: false },
            { tag: "zero", count: 0, shown: false },
            { tag: "three", count: 3, shown: true },
        ]
    }

    function test_sectionCount(data) {
        const item = createTemporaryObject(header, testCase, { title: "Tarnels", count: data.count })
        compare(shown(item, "sectionCount"), data.shown)
    }

    function test_platformUpdateNote() {
        const plain = createTemporaryObject(note, testCase, { fallbackNote: "" })
        compare(findChild(plain, "platformUpdateDetail").text, CVPlatformUpdateCopy.detail)
        const withNote = createTemporaryObject(note, testCase, { fallbackNote: "Showing the last list." })
        compare(findChild(withNote, "platformUpdateDetail").text,
                CVPlatformUpdateCopy.detail + " Showing the last list.")
        compare(withNote.Accessible.name,
                "Needs a platform update. " + CVPlatformUpdateCopy.detail + " Showing the last list.")
    }

    function test_appIcon_data() {
        return [
            { tag: "nothing: dashed symbol on sunk", props: {}, image: false, monogram: false, tile: "sunk" },
            { tag: "tint and name: monogram", props: { placeholderTint: "#6C58D4", monogram: "planner" },
              image: false, monogram: true, tile: "tint" },
            { tag: "image wins over tint", props: { image: "image://cvsymbol/wifi/ff000000",
              placeholderTint: "#6C58D4" }, image: true, monogram: false, tile: "none" },
        ]
    }

    function test_appIcon(data) {
        data.props.size = 64
        const item = createTemporaryObject(icon, testCase, data.props)
        compare(item.cornerRadius, 14)
        compare(shown(item, "appIconImage"), data.image)
        compare(shown(item, "appIconTile"), !data.image)
        if (data.image)
            verify(findChild(item, "appIconImage").loaded)
        if (!data.image) {
            compare(shown(item, "appIconMonogram"), data.monogram)
            compare(shown(item, "appIconSymbol"), !data.monogram)
            compare(findChild(item, "appIconTile").color,
                    data.tile === "sunk" ? CVColor.sunk : Qt.color(data.props.placeholderTint))
        }
        if (data.monogram)
            compare(findChild(item, "appIconMonogram").text, "P")
        compare(item.Accessible.ignored, true)
    }

    function test_emptyStateTextsStayInsideTheirHost_data() {
        return [
            { tag: "narrow host", width: 160 },
            { tag: "host just under the cap", width: 400 },
            { tag: "wide host: capped at 420", width: 900 },
        ]
    }

    function test_emptyStateTextsStayInsideTheirHost(data) {
        failOnWarning(/Binding loop/)
        const host = createTemporaryObject(emptyStateHost, testCase, { width: data.width })
        waitForRendering(host)
        for (const name of ["emptyStateTitle", "emptyStateDetail"]) {
            const label = findChild(host.emptyState, name)
            verify(label !== null, name)
            const left = label.mapToItem(host, 0, 0).x
            verify(left >= 0, name + " starts at " + left)
            verify(left + label.width <= host.width, name + " ends at " + (left + label.width) + " in " + host.width)
            verify(label.width <= 420, name + " is " + label.width + " wide")
            verify(label.contentWidth <= label.width + 0.5, name + " text " + label.contentWidth + " in " + label.width)
        }
    }
}
