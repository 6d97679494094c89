import QtQuick
import QtTest
import TarnelSetup

TestCase {
    id: testCase
    name: "EditUSBScreen"
    when: windowShown
    // So the screen's own visibility rules show through (a TestCase is hidden by default).
    visible: true
    width: 720
    height: 720

    Component {
        id: screenComponent
        EditUSBScreen {
            width: 720
            height: 720
        }
    }

    // By keyboard: the control may be scrolled out of the window.
    function press(control) {
        verify(control !== null)
        control.forceActiveFocus()
        keyClick(Qt.Key_Space)
    }

    function wifiDetail(screen) {
        return findChild(findChild(screen, "wifiPanel"), "panelDetail")
    }

    function makeScreen(networks, reportFolder) {
        const model = fixtures.newModel()
        fixtures.openEditor(model, networks, reportFolder || "")
        const screen = createTemporaryObject(screenComponent, testCase,
                                             { model: model, revealer: fixtures.newRevealer() })
        verify(screen !== null)
        waitForRendering(screen)
        return screen
    }

    function test_eightRowsDisableAddAndRemovingOneEnablesIt() {
        const screen = makeScreen(8)
        const add = findChild(screen, "addNetworkButton")
        verify(!add.enabled)
        press(findChild(screen, "removeButton"))
        compare(fixtures.editNetworkCount(screen.model), 7)
        verify(add.enabled)
        press(add)
        compare(fixtures.editNetworkCount(screen.model), 8)
        verify(!add.enabled)
    }

    function test_updateUSBNeedsANonBlankName() {
        const rows = [
            { tag: "the USB's name", name: "Den PC", enabled: true },
            { tag: "empty", name: "", enabled: false },
            { tag: "only spaces", name: "   ", enabled: false },
            { tag: "spaces around a name", name: " Den PC ", enabled: true },
        ]
        const screen = makeScreen(0)
        const update = findChild(screen, "updateButton")
        const field = findChild(screen, "nameField")
        for (const row of rows) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const character of row.name) keyClick(character)
            compare(screen.model.editName, row.name, row.tag)
            compare(update.enabled, row.enabled, row.tag)
        }
    }

    function test_withoutRowsTheUSBUsesACable() {
        const screen = makeScreen(0)
        verify(wifiDetail(screen).visible)
        compare(wifiDetail(screen).text, "None. It uses a network cable.")
        verify(findChild(screen, "updateButton").enabled)
        verify(!findChild(screen, "wifiHint").visible)
    }

    function test_aBlankNewRowShowsTheHintAndBlocksUpdate() {
        const screen = makeScreen(1)
        press(findChild(screen, "addNetworkButton"))
        compare(fixtures.editNetworkCount(screen.model), 2)
        verify(findChild(screen, "wifiHint").visible)
        verify(!findChild(screen, "updateButton").enabled)
        verify(!wifiDetail(screen).visible)
    }

    function test_everythingDisabledWhileBusy() {
        const screen = makeScreen(1)
        fixtures.setBusy(screen.model, true)
        for (const name of ["backButton", "ejectButton", "updateButton", "nameField", "addNetworkButton"]) {
            const control = findChild(screen, name)
            verify(control !== null, name)
            verify(!control.enabled, name)
        }
        fixtures.setBusy(screen.model, false)
        verify(findChild(screen, "updateButton").enabled)
    }

    function test_reportRevealsTheReportsFolder() {
        const screen = makeScreen(0, "/media/user/TARNEL/reports/latest")
        compare(findChild(screen, "usbRow").subtitle, "SanDisk Ultra · Started installing")
        mouseClick(findChild(screen, "reportButton"))
        compare(screen.revealer.revealed, ["/media/user/TARNEL/reports/latest"])
    }

    function test_noReportMeansNotUsedYetAndNoButton() {
        const screen = makeScreen(0)
        compare(findChild(screen, "usbRow").subtitle, "SanDisk Ultra · Not used yet")
        verify(!findChild(screen, "reportButton").visible)
    }
}
