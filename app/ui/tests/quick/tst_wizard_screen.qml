import QtQuick
import QtTest
import CorvaneDesign
import TarnelSetup

TestCase {
    id: testCase
    name: "WizardScreen"
    when: windowShown
    visible: true
    width: 720
    height: 720

    Component {
        id: screenComponent
        WizardScreen {
            width: 720
            height: 720
        }
    }

    function makeScreen(step, networks) {
        const model = fixtures.newModel()
        fixtures.setNetworkCount(model, networks)
        model.wizard = step
        const screen = createTemporaryObject(screenComponent, testCase, { model: model })
        verify(screen !== null)
        waitForRendering(screen)
        return screen
    }

    // Lays a text out as a label would, in the picker's own font.
    Text {
        id: probe
        visible: false
    }

    function test_picksShowEveryOptionWholeOnceOptionsOpenByAClick() {
        const screen = makeScreen(2, 0)
        verify(!screen.model.showOptions)
        mouseClick(findChild(screen, "optionsDisclosure"))
        tryVerify(() => findChild(screen, "optionsBox").visible)
        waitForRendering(screen)
        for (const name of ["computerTypePicker", "hoursPicker"]) {
            const picker = findChild(screen, name)
            verify(picker !== null, name)
            verify(picker.count > 1, name)
            const text = picker.contentItem
            const room = text.width - text.leftPadding - text.rightPadding
            for (let i = 0; i < picker.count; ++i) {
                probe.font = picker.font
                probe.text = picker.textAt(i)
                verify(probe.implicitWidth <= room,
                       name + ": \"" + probe.text + "\" needs " + probe.implicitWidth + ", has " + room)
            }
        }
    }

    // With accessibility on before the screen is made, as when a screen reader is running: every selectable
    // element tells whether it is the chosen one, and a picker tells its chosen option.
    function test_choicesTellAssistiveToolsTheirSelectedState() {
        fixtures.accessible(testCase)
        const network = makeScreen(1, 0)
        const cable = findChild(network, "cableCard")
        const wifi = findChild(network, "wifiCard")
        const states = item => fixtures.accessible(item).states
        const rows = [
            { tag: "cable at start", item: cable, on: true },
            { tag: "Wi-Fi at start", item: wifi, on: false },
        ]
        for (const row of rows) {
            compare(states(row.item).includes("checked"), row.on, row.tag)
            compare(states(row.item).includes("selected"), row.on, row.tag)
        }
        mouseClick(wifi)
        tryVerify(() => states(wifi).includes("checked") && states(wifi).includes("selected"), 5000, "Wi-Fi")
        verify(!states(cable).includes("checked"), "cable after Wi-Fi")

        const drives = makeScreen(2, 0)
        fixtures.setDriveCount(drives.model, 2)
        tryVerify(() => findChildren(drives, "driveRow").length === 2)
        // Laid out before the click, so it lands on the second row.
        tryVerify(() => findChildren(drives, "driveRow")[1].y > 0)
        mouseClick(findChildren(drives, "driveRow")[1])
        const drive = index => states(findChildren(drives, "driveRow")[index])
        tryVerify(() => drive(1).includes("checked") && drive(1).includes("selected"), 5000, "the clicked drive")
        verify(!drive(0).includes("checked"), "the other drive")
        verify(!drive(0).includes("selected"), "the other drive")
        // Chosen from the keyboard, the row keeps the focus: a screen reader stays on the drive it chose.
        const first = findChildren(drives, "driveRow")[0]
        first.forceActiveFocus()
        keyClick(Qt.Key_Space)
        tryVerify(() => drive(0).includes("selected"), 5000, "the drive chosen with Space")
        verify(findChildren(drives, "driveRow")[0] === first, "the chosen row was made again")
        verify(first.activeFocus, "the chosen row lost the focus")

        mouseClick(findChild(drives, "optionsDisclosure"))
        tryVerify(() => findChild(drives, "optionsBox").visible)
        compare(fixtures.accessible(findChild(drives, "computerTypePicker")).description, "Intel or AMD (most PCs)")
        const hours = findChild(drives, "hoursPicker")
        compare(fixtures.accessible(hours).description, "1 day")
        hours.popup.open()
        tryVerify(() => hours.popup.opened)
        const list = hours.popup.contentItem
        tryVerify(() => list.count === hours.count && list.itemAtIndex(hours.currentIndex) !== null)
        for (let i = 0; i < hours.count; ++i) {
            compare(states(list.itemAtIndex(i)).includes("selected"), i === hours.currentIndex,
                    "the open list's row " + i)
        }
        hours.popup.close()
        verify(states(findChild(drives, "eraseToggle")).includes("checked"), "erase switch")
        verify(!states(findChild(drives, "repeatToggle")).includes("checked"), "repeat switch")
    }

    function findChildren(parent, name) {
        const found = []
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === name) found.push(child)
                walk(child)
            }
        }
        walk(parent)
        return found
    }

    function test_stepTrackNamesTheStep() {
        const screen = makeScreen(1, 0)
        compare(findChild(screen, "stepTrack").Accessible.name, "Step 2 of 3, Network")
    }

    function test_addAnotherNetworkStopsAtEight() {
        const rows = [
            { tag: "seven rows", count: 7, enabled: true },
            { tag: "eight rows", count: 8, enabled: false },
        ]
        for (const row of rows) {
            const screen = makeScreen(1, row.count)
            compare(findChild(screen, "addNetworkButton").enabled, row.enabled, row.tag)
        }
    }

    function test_passwordSurvivesTheEyeToggle() {
        const screen = makeScreen(1, 1)
        const field = findChild(screen, "passwordField")
        verify(field !== null)
        field.forceActiveFocus()
        keyClick(Qt.Key_S)
        keyClick(Qt.Key_3)
        compare(fixtures.networkPassword(screen.model, 0), "s3")
        compare(field.echoMode, TextInput.Password)

        const eye = findChild(screen, "eyeButton")
        compare(eye.Accessible.name, "Show password")
        eye.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(eye.Accessible.name, "Hide password")
        compare(field.echoMode, TextInput.Normal)
        compare(field.text, "s3")
        keyClick(Qt.Key_Space)
        compare(field.echoMode, TextInput.Password)
        compare(field.text, "s3")
        compare(fixtures.networkPassword(screen.model, 0), "s3")
    }

    function test_fillButtonFollowsTheComputersNetwork() {
        const rows = [
            { tag: "the row names the computer's network", current: "Net 1", typed: "", visible: true },
            { tag: "another network", current: "Office", typed: "", visible: false },
            { tag: "no Wi-Fi", current: "", typed: "", visible: false },
            { tag: "a password typed", current: "Net 1", typed: "x", visible: false },
        ]
        for (const row of rows) {
            const model = fixtures.newModel()
            fixtures.setNetworkCount(model, 1)
            fixtures.setComputerWiFiNetwork(model, row.current)
            model.wizard = 1
            const screen = createTemporaryObject(screenComponent, testCase, { model: model })
            tryVerify(() => (model.currentWiFiNetwork ?? "") === row.current, 5000, row.tag)
            if (row.typed !== "") {
                findChild(screen, "passwordField").forceActiveFocus()
                keyClick(row.typed)
            }
            compare(findChild(screen, "fillButton").visible, row.visible, row.tag)
        }
    }

    function test_everythingDisabledWhileBusy() {
        const screen = makeScreen(0, 0)
        const names = ["secondaryButton", "primaryButton", "nameField"]
        screen.model.tarnelName = "Office PC"
        verify(findChild(screen, "primaryButton").enabled)
        fixtures.setBusy(screen.model, true)
        for (const name of names) {
            const control = findChild(screen, name)
            verify(control !== null, name)
            verify(!control.enabled, name)
        }
        fixtures.setBusy(screen.model, false)
        for (const name of names) verify(findChild(screen, name).enabled, name)
    }

    function test_nameTypedReachesTheModel() {
        const screen = makeScreen(0, 0)
        const field = findChild(screen, "nameField")
        tryVerify(() => field.activeFocus)
        for (const key of [Qt.Key_O, Qt.Key_K]) keyClick(key)
        compare(screen.model.tarnelName, "ok")
    }

    function test_wifiFlagsReadInSecondaryText() {
        const screen = makeScreen(1, 1)
        for (const name of ["hiddenToggle", "wpa3Toggle"]) {
            const toggle = findChild(screen, name)
            verify(toggle !== null, name)
            verify(Qt.colorEqual(toggle.contentItem.color, CVColor.text2), name + " " + toggle.contentItem.color)
        }
    }

    // The layout alone: a reason as long as a WPA2 sentence naming a long network.
    function test_longBlockingReasonWrapsInTheFooter() {
        const screen = makeScreen(2, 0)
        const note = findChild(screen, "wizardNote")
        tryVerify(() => note.visible)
        note.text = "Check the Wi-Fi name and password for \u201cNorthwind Upstairs Guest 5 GHz\u201d. "
            + "WPA2 passwords require printable ASCII."
        waitForRendering(screen)
        verify(!note.truncated, note.text)
        verify(note.lineCount > 1, note.text)
    }
}
