import QtQuick
import QtTest
import CorvaneDesign
import TarnelSetup

// The first-start sheet: its three steps read as one colour, symbol and text alike.
TestCase {
    id: testCase
    name: "WelcomeSheet"
    when: windowShown
    visible: true
    width: 600
    height: 600

    Component {
        id: hostComponent
        Item {
            id: host
            required property SetupModel model
            property alias sheet: sheet
            anchors.fill: parent
            SetupViewState {
                id: viewState
                model: host.model
            }
            WelcomeSheet {
                id: sheet
                model: host.model
                viewState: viewState
            }
        }
    }

    function test_stepSymbolsTakeTheLabelsColour() {
        const model = fixtures.newModel()
        model.showWelcome = true
        const host = createTemporaryObject(hostComponent, testCase, { model: model })
        verify(host !== null)
        tryVerify(() => host.sheet.opened)
        const symbol = findChild(host.sheet.contentItem, "welcomeStepSymbol")
        verify(symbol !== null)
        verify(Qt.colorEqual(symbol.color, CVColor.text), String(symbol.color))
    }
}
