import QtQuick
import QtTest
import TarnelSetup

TestCase {
    id: testCase
    name: "WatchScreen"
    when: windowShown
    // Mouse clicks reach only a shown item.
    visible: true
    width: 900
    height: 720

    Component {
        id: screenComponent
        WatchScreen {
            width: 900
            height: 720
        }
    }

    function test_otherPCsOpensTheBootKeysPopover() {
        const screen = createTemporaryObject(screenComponent, testCase,
                                             { model: fixtures.newModel(), revealer: fixtures.newRevealer() })
        verify(screen !== null)
        waitForRendering(screen)
        const link = findChild(screen, "otherPCsLink")
        const popover = findChild(screen, "bootKeysPopover")
        verify(link !== null && popover !== null)
        verify(!popover.visible)

        mouseClick(link)
        tryCompare(popover, "opened", true)
        const keys = findChild(popover.contentItem, "bootKeys")
        compare(keys.keys.length, 8)
        compare(keys.keys[0].maker, "Dell")
        compare(keys.keys[0].key, "F12")

        mouseClick(link)
        tryCompare(popover, "visible", false)
        compare(screen.showsBootKeys, false, "the link toggles")

        mouseClick(link)
        tryCompare(popover, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(popover, "visible", false)
        compare(screen.showsBootKeys, false, "Escape closes it")
    }
}
