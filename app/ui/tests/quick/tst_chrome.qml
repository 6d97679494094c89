import QtQuick
import QtQuick.Controls
import QtTest
import CorvaneDesign
import TarnelSetup

// The screen chrome: the frame's footer bar and column width, the panel's title and detail lines, the row
// hairlines and the step track's capsules and names.
TestCase {
    id: testCase
    name: "Chrome"
    when: windowShown
    visible: true
    width: 800
    height: 600

    Component {
        id: frameComponent
        ScreenFrame {
            width: 800
            height: 600
            Label { text: "Content" }
            footer: [ Button { objectName: "footerButton"; text: "Continue" } ]
        }
    }

    Component {
        id: panelComponent
        Panel {
            width: 400
            ControlRow { objectName: "firstRow"; Label { text: "One" } }
            ControlRow { objectName: "lastRow"; last: true; Label { text: "Two" } }
        }
    }

    Component {
        id: viewComponent
        SetupView {
            width: 800
            height: 600
        }
    }

    // The workspace name comes from the service: the toolbar shows it on one line, inert.
    function test_toolbarShowsTheWorkspaceNameOnOneLine() {
        const model = fixtures.newModel()
        fixtures.setWorkspaceName(model, "Harbor\u202E\nLab\u2066")
        const view = createTemporaryObject(viewComponent, testCase,
                                           { model: model, revealer: fixtures.newRevealer() })
        verify(view !== null)
        const label = findChild(view, "accountLabel")
        compare(label.text, "Harbor Lab")
        compare(label.lineCount, 1)
        compare(view.viewState.accountAccessibleName, "Account, Harbor Lab")
    }

    Component {
        id: trackComponent
        StepTrack { width: 600 }
    }

    function test_footerOnlyWhenTheFrameHasOne() {
        const rows = [
            { tag: "without footer, one given", hasFooter: false },
            { tag: "with footer", hasFooter: true },
        ]
        for (const row of rows) {
            const frame = createTemporaryObject(frameComponent, testCase, { hasFooter: row.hasFooter })
            waitForRendering(frame)
            compare(findChild(frame, "footerDivider").visible, row.hasFooter, row.tag)
            const bar = findChild(frame, "footerBar")
            compare(bar.visible, row.hasFooter, row.tag)
            compare(findChild(frame, "footerButton").visible, row.hasFooter, row.tag)
            if (row.hasFooter) {
                compare(bar.height, 60, row.tag)
                compare(bar.mapToItem(frame, 0, bar.height).y, frame.height, row.tag + ": at the bottom")
            }
        }
    }

    function test_columnNarrowsWithTheWindow() {
        const rows = [
            { tag: "wide window", width: 800, column: 560 },
            { tag: "exactly wide enough", width: 624, column: 560 },
            { tag: "narrow window", width: 500, column: 436 },
        ]
        for (const row of rows) {
            const frame = createTemporaryObject(frameComponent, testCase,
                                                { columnWidth: 560, width: row.width })
            waitForRendering(frame)
            const column = findChild(frame, "screenColumn")
            compare(column.width, row.column, row.tag)
            const left = column.mapToItem(frame, 0, 0).x
            compare(left, (row.width - row.column) / 2, row.tag + ": centred")
            verify(findChild(frame, "screenScroll").contentWidth <= row.width, row.tag + ": no sideways scroll")
        }
    }

    function test_panelShowsATitleWhenGivenEvenEmpty() {
        const rows = [
            { tag: "neither", props: {}, title: false, detail: false },
            { tag: "empty title", props: { title: "" }, title: true, detail: false },
            { tag: "title", props: { title: "Wi-Fi" }, title: true, detail: false },
            { tag: "detail only", props: { detail: "Saved on the installer." }, title: false, detail: true },
            { tag: "both", props: { title: "Wi-Fi", detail: "Saved." }, title: true, detail: true },
        ]
        for (const row of rows) {
            const panel = createTemporaryObject(panelComponent, testCase, row.props)
            waitForRendering(panel)
            compare(findChild(panel, "panelTitle").visible, row.title, row.tag)
            compare(findChild(panel, "panelDetail").visible, row.detail, row.tag)
            verify(findChild(panel, "panelBox").visible, row.tag)
        }
    }

    function test_everyRowButTheLastHasAHairline() {
        const panel = createTemporaryObject(panelComponent, testCase)
        waitForRendering(panel)
        compare(findChild(findChild(panel, "firstRow"), "controlRowDivider").visible, true)
        compare(findChild(findChild(panel, "lastRow"), "controlRowDivider").visible, false)
    }

    function test_stepTrackColoursUpToTheCurrentStep() {
        const rows = [
            { tag: "name", current: 0, reached: [true, false, false], label: "Step 1 of 3, Name" },
            { tag: "network", current: 1, reached: [true, true, false], label: "Step 2 of 3, Network" },
            { tag: "drive", current: 2, reached: [true, true, true], label: "Step 3 of 3, USB drive" },
        ]
        for (const row of rows) {
            const track = createTemporaryObject(trackComponent, testCase, { current: row.current })
            waitForRendering(track)
            compare(track.Accessible.name, row.label, row.tag)
            for (let i = 0; i < 3; ++i) {
                const cell = findChild(track, "stepCell" + i)
                const tag = row.tag + ", cell " + i
                verify(Qt.colorEqual(findChild(cell, "stepCapsule").color,
                                     row.reached[i] ? CVColor.accent : CVColor.hair), tag)
                const name = findChild(cell, "stepName")
                const isCurrent = i === row.current
                compare(name.font.weight, isCurrent ? Font.DemiBold : Font.Normal, tag)
                verify(Qt.colorEqual(name.color, isCurrent ? CVColor.text : CVColor.text2), tag)
            }
        }
    }
}
