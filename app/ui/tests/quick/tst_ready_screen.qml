import QtQuick
import QtTest
import TarnelSetup

TestCase {
    id: testCase
    name: "ReadyScreen"
    when: windowShown
    // So the screen's own visibility rules show through (a TestCase is hidden by default).
    visible: true
    width: 720
    height: 720

    Component {
        id: screenComponent
        ReadyScreen {
            width: 720
            height: 720
        }
    }

    function makeScreen(minutes, architecture) {
        const model = fixtures.newModel()
        fixtures.watchReadyTarnel(model, minutes, architecture)
        const screen = createTemporaryObject(screenComponent, testCase, { model: model })
        verify(screen !== null)
        waitForRendering(screen)
        return screen
    }

    function test_titleDetailAndFacts() {
        const screen = makeScreen(3, "arm64")
        const title = findChild(screen, "readyTitle")
        compare(findChild(title, "screenTitleText").text, "Den PC is ready")
        compare(findChild(title, "screenTitleDetail").text,
                "It joined Corvane 3 minutes after the installer was ready. "
                + "Choose a model or sign in to an agent in Corvane.")
        verify(findChild(screen, "fact_Computer") !== null)
        verify(findChild(screen, "fact_System") === null)
        verify(findChild(screen, "fact_Corvane").last)
        verify(!findChild(screen, "fact_Tailscale").last)
    }

    function test_doneForgetsTheWatchedInstall() {
        const screen = makeScreen(1, "x86_64")
        const done = findChild(screen, "doneButton")
        done.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(screen.model.watched, undefined)
    }
}
