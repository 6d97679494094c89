import QtQuick
import QtTest
import CorvaneDesign

TestCase {
    id: testCase
    name: "AppSwitcher"
    width: 640
    height: 900
    // A TestCase is hidden by default, and hidden items take no clicks.
    visible: true
    when: windowShown

    Component {
        id: chipComponent
        CVAppSwitcherChip {
            property int opened: 0
            property int previousCalls: 0
            property int nextCalls: 0
            width: 400
            title: "Mail"
            subtitle: "Storefront"
            status: CVStatus.NeedsYou
            statusWord: "Needs you"
            open: () => opened += 1
            previous: () => previousCalls += 1
            next: () => nextCalls += 1
        }
    }

    Component {
        id: sheetComponent
        CVAppSwitcherSheet {
            property var chosen: []
            property int dismissed: 0
            width: 420
            height: 600
            apps: [{ id: "mail", name: "Mail", status: "needsYou", needsUpdate: true, workingVersion: "2.1" },
                   { id: "notes", name: "Notes", status: "idle" }]
            recents: [{ id: "notes", name: "Notes", status: "idle" }]
            selection: "notes"
            includesAllApps: true
            select: (id) => chosen = chosen.concat([id])
            dismiss: () => dismissed += 1
        }
    }

    function test_chip_swipes_and_opens() {
        const chip = createTemporaryObject(chipComponent, testCase)
        waitForRendering(chip)
        compare(findChild(chip, "appSwitcherChipButton").Accessible.name, "Current app: Mail, needs you")
        mouseDrag(chip, 300, chip.height / 2, -60, 10)
        compare(chip.nextCalls, 1)
        compare(chip.swipeFeedback, 1)
        mouseDrag(chip, 100, chip.height / 2, 30, 0)
        compare(chip.previousCalls, 0, "a short drag does nothing")
        mouseClick(chip)
        compare(chip.opened, 1)
        compare(chip.nextCalls, 1)
    }

    function test_sheet_selects_and_dismisses() {
        const sheet = createTemporaryObject(sheetComponent, testCase)
        // The list makes its rows on a later polish than the first frame.
        tryVerify(() => findChild(sheet, "appSwitcher.row.apps/mail") !== null)
        mouseClick(findChild(sheet, "appSwitcher.row.apps/mail"))
        compare(sheet.chosen, ["mail"])
        mouseClick(findChild(sheet, "appSwitcher.allApps"))
        compare(sheet.chosen, ["mail", "__all_apps__"])
        compare(sheet.dismissed, 0)
        mouseClick(findChild(sheet, "appSwitcher.done"))
        compare(sheet.dismissed, 1)
    }

    function test_sheet_search_without_match() {
        const sheet = createTemporaryObject(sheetComponent, testCase)
        const field = findChild(sheet, "appSwitcher.search")
        field.text = "  x  "
        waitForRendering(sheet)
        const empty = findChild(sheet, "appSwitcher.empty")
        verify(empty !== null)
        compare(empty.title, "No app matches \u201C  x  \u201D")
        compare(findChild(sheet, "appSwitcher.allApps"), null)
    }

    function sortChecks(sheet) {
        const menu = findChild(sheet, "appSwitcher.sortMenu")
        const checks = {}
        for (let i = 0; i < menu.count; ++i)
            checks[menu.itemAt(i).text] = menu.itemAt(i).checked
        return checks
    }

    function test_sheet_sort_menu_keeps_the_chosen_sort_checked_data() {
        return [
            {tag: "the current sort", clicks: ["Needs update"], sort: "Needs update"},
            {tag: "another sort, then it again", clicks: ["Name", "Name"], sort: "Name"},
            {tag: "the current sort three times", clicks: ["Needs update", "Needs update", "Needs update"],
             sort: "Needs update"},
        ]
    }
    function test_sheet_sort_menu_keeps_the_chosen_sort_checked(data) {
        const sheet = createTemporaryObject(sheetComponent, testCase)
        sheet.sortPicked.connect(sort => sheet.sort = sort)
        const menu = findChild(sheet, "appSwitcher.sortMenu")
        for (const title of data.clicks) {
            mouseClick(findChild(sheet, "appSwitcher.sort"))
            tryCompare(menu, "opened", true)
            let item = null
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).text === title)
                    item = menu.itemAt(i)
            }
            verify(item !== null, title)
            mouseClick(item)
            tryCompare(menu, "visible", false)
        }
        const checks = sortChecks(sheet)
        for (const title of ["Needs update", "Name", "Recently active"])
            compare(checks[title], title === data.sort, data.tag + ": " + title)
    }
}
