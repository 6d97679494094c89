import QtQuick
import QtTest
import CorvaneDesign

// Texts the host passes in are shown as typed: markup in a name or a title is never rendered.
TestCase {
    id: testCase
    name: "WidgetsPlainText"
    width: 640
    height: 900
    visible: true
    when: windowShown

    Component {
        id: chipComponent
        CVAppSwitcherChip { width: 400 }
    }
    Component {
        id: sheetComponent
        CVAppSwitcherSheet { width: 420; height: 600 }
    }
    Component {
        id: cardComponent
        CVChoiceCard { width: 400 }
    }
    Component {
        id: stepComponent
        Item {
            property alias step: step
            property alias selection: selection
            width: 600
            height: 880
            CVChoiceSelectionState {
                id: selection
                questionID: "goal"
                mode: "single"
                optionIDs: ["ship"]
                allowsOther: true
            }
            CVInterviewStep {
                id: step
                width: 600
                selection: selection
                identifierPrefix: "q"
            }
        }
    }
    Component {
        id: metricGroupComponent
        CVMetricGroup { width: 400 }
    }
    Component {
        id: nextUpComponent
        CVNextUpRow { width: 400 }
    }
    Component {
        id: streakComponent
        CVStreak { weeks: 3 }
    }
    Component {
        id: usageComponent
        CVUsageGlanceRow { width: 400; symbol: "gauge" }
    }
    Component {
        id: winComponent
        CVWinRow { width: 400; symbol: "star" }
    }
    Component {
        id: consoleComponent
        CVConsole { width: 400 }
    }

    // Every text item (one with a text format) under `item` whose text holds `mark`.
    function textsHolding(item, mark, found) {
        if (typeof item.text === "string" && item.textFormat !== undefined && item.text.indexOf(mark) >= 0)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            textsHolding(item.children[i], mark, found)
        return found
    }

    function test_hostTextsArePlain_data() {
        return [
            {tag: "app switcher chip", component: chipComponent,
             properties: {title: "<b>chip title</b>", subtitle: "<i>chip subtitle</i>"},
             marks: ["<b>chip title</b>", "<i>chip subtitle</i>"]},
            {tag: "app switcher sheet rows", component: sheetComponent,
             properties: {apps: [{id: "a", name: "<b>app name</b>", status: "idle", statusWord: "<b>word</b>",
                                  workingVersion: "<b>2.1</b>", reasonLine: "<b>reason</b>"}]},
             marks: ["<b>app name</b>", "<b>word</b>", "<b>2.1</b>", "<b>reason</b>"]},
            {tag: "choice card", component: cardComponent,
             properties: {title: "<b>card title</b>", explanation: "<b>explanation</b>", grounding: "<b>source</b>"},
             marks: ["<b>card title</b>", "<b>explanation</b>", "<b>source</b>"]},
            {tag: "interview step", component: stepComponent, child: "step",
             properties: {prompt: "<b>prompt</b>", progress: "<b>progress</b>", otherPrompt: "<b>own</b>",
                          options: [{id: "ship", title: "<b>option</b>", explanation: "<b>why</b>"}]},
             marks: ["<b>prompt</b>", "<b>progress</b>", "<b>option</b>", "<b>why</b>", "<b>own</b>"]},
            {tag: "metric group", component: metricGroupComponent,
             properties: {metrics: [{label: "<b>metric</b>", value: "<b>value</b>"}]},
             marks: ["<b>metric</b>", "<b>value</b>"]},
            {tag: "next up row", component: nextUpComponent,
             properties: {title: "<b>next</b>", reason: "<b>because</b>", actionTitle: "<b>go</b>"},
             marks: ["<b>next</b>", "<b>because</b>", "<b>go</b>"]},
            {tag: "streak", component: streakComponent, properties: {detail: "<b>best</b>"}, marks: ["<b>best</b>"]},
            {tag: "usage glance row", component: usageComponent,
             properties: {providerName: "<b>provider</b>", planLabel: "<b>plan</b>"},
             marks: ["<b>provider</b>", "<b>plan</b>"]},
            {tag: "win row", component: winComponent,
             properties: {headline: "<b>win</b>", detail: "<b>detail</b>", dateLabel: "<b>today</b>"},
             marks: ["<b>win</b>", "<b>detail</b>", "<b>today</b>"]},
            {tag: "console", component: consoleComponent, properties: {text: "<b>line</b>"}, marks: ["<b>line</b>"]},
        ]
    }
    function test_hostTextsArePlain(data) {
        const made = createTemporaryObject(data.component, testCase, data.child ? {} : data.properties)
        verify(made !== null, data.tag)
        const view = data.child ? made[data.child] : made
        if (data.child) {
            for (const key in data.properties)
                view[key] = data.properties[key]
        }
        if (made.selection)
            made.selection.setWritingOther(true)
        waitForRendering(view)
        for (const mark of data.marks) {
            // Lists make their rows on a later polish than the first frame.
            tryVerify(() => textsHolding(made, mark, []).length > 0, 5000, data.tag + ": " + mark + " is shown")
            const texts = textsHolding(made, mark, [])
            for (const text of texts)
                compare(text.textFormat, Text.PlainText, data.tag + ": " + mark)
        }
    }
}
