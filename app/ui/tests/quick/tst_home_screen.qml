import QtQuick
import QtTest
import TarnelSetup

TestCase {
    id: testCase
    name: "HomeScreen"
    when: windowShown
    // Mouse clicks reach only a shown item.
    visible: true
    width: 720
    height: 900

    Component {
        id: screenComponent
        HomeScreen {
            width: 720
            height: 900
        }
    }

    function findAll(item, objectName) {
        let found = []
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index]
            if (child.objectName === objectName) found.push(child)
            found = found.concat(findAll(child, objectName))
        }
        return found
    }

    function test_reportButtonsRevealTheReportFolder() {
        const model = fixtures.newModel()
        fixtures.addInstallerUSB(model, "/media/user/TARNEL", "Attic PC", "install-failed")
        fixtures.addInstallerUSB(model, "/media/user/TARNEL1", "Lab Mini", "installing")
        fixtures.addInstallerUSB(model, "/media/user/TARNEL2", "Den PC", "")
        const revealer = fixtures.newRevealer()
        const screen = createTemporaryObject(screenComponent, testCase, { model: model, revealer: revealer })
        verify(screen !== null)
        waitForRendering(screen)

        const banners = findAll(screen, "failedBanner")
        compare(banners.length, 1, "only the failed install has a banner")
        compare(banners[0].title, "The install on Attic PC stopped")
        const showReport = findChild(banners[0], "bannerButton")
        compare(showReport.text, "Show Report")
        mouseClick(showReport)
        compare(revealer.revealed, ["/media/user/TARNEL/report"])

        const reports = findAll(screen, "reportButton")
        compare(reports.length, 3)
        compare(reports.map(button => button.visible), [false, true, false],
                "a Report button only for a report that is not a failure")
        mouseClick(reports[1])
        compare(revealer.revealed, ["/media/user/TARNEL/report", "/media/user/TARNEL1/report"])
    }
}
