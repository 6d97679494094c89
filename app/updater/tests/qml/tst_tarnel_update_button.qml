import QtQuick
import QtQuick.Controls
import QtTest
import CorvaneDesign
import TarnelUpdates

Item {
    id: root
    width: 480
    height: 360

    Component {
        id: buttonComponent
        TarnelUpdateButton {
            width: 240
        }
    }

    Component {
        id: dialogComponent
        TarnelUpdateDialog {}
    }

    TestCase {
        name: "TarnelUpdateButton"
        when: windowShown

        // A view that warns has a fault, even when it still shows the right thing.
        function init() {
            failOnWarning(/.*/)
        }

        function makeButton(updater) {
            return createTemporaryObject(buttonComponent, root, { updater: updater })
        }

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_state_data() {
            return [
                { tag: "not started", state: "notStarted", enabled: false, help: "Updates have not started." },
                { tag: "test session", state: "testSession", enabled: false,
                  help: "Updates are turned off in test sessions." },
                { tag: "no key", state: "noKey", enabled: false, help: "This build has no update signing key." },
                { tag: "started", state: "newerFeed", enabled: true, help: "Look for a signed Tarnel Setup update." },
            ]
        }

        function test_state(data) {
            const button = makeButton(fixtures.updater(data.state))
            compare(button.text, "Check for Updates…")
            compare(button.enabled, data.enabled)
            compare(button.ToolTip.text, data.help)
            compare(button.Accessible.description, data.help)
            verify(Qt.colorEqual(button.contentItem.color, data.enabled ? CVColor.text : CVColor.text3),
                   "title colour " + button.contentItem.color)
        }

        function test_helpShowsOnHoverAlsoWhileDisabled() {
            const button = makeButton(fixtures.updater("noKey"))
            verify(!button.enabled)
            mouseMove(button, 10, 10)
            mouseMove(button, 20, 12)
            tryCompare(button.ToolTip.toolTip, "visible", true)
            compare(button.ToolTip.toolTip.text, "This build has no update signing key.")
        }

        function test_clickingChecksAndTheDialogOffersTheNewerVersion() {
            const updater = fixtures.updater("newerFeed")
            const button = makeButton(updater)
            const dialog = createTemporaryObject(dialogComponent, root, { controller: updater.controller })
            mouseClick(button)
            tryCompare(dialog, "opened", true, 30000)
            compare(findNamed(dialog.contentItem, "status").text, "Tarnel Setup 1.1.0 is available.")
            const link = findNamed(dialog.contentItem, "releasePage")
            verify(link.visible)
            compare(link.text, fixtures.releasePage())
            compare(link.Accessible.role, Accessible.Link)
            tryCompare(button, "enabled", true)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "opened", false)
        }

        function test_whileACheckRunsTheCommandIsDisabledAndSaysWhy() {
            const updater = fixtures.updater("silentFeed")
            const button = makeButton(updater)
            button.triggered()
            compare(button.enabled, false)
            compare(button.ToolTip.text, "An update check is already running.")
            compare(updater.controller.statusText, "Checking for updates…")
        }
    }
}
