import QtQuick
import QtTest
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
}
