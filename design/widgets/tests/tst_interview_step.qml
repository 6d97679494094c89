import QtQuick
import QtTest
import CorvaneDesign

TestCase {
    id: testCase
    name: "InterviewStep"
    width: 640
    height: 900
    // A TestCase is hidden by default, and hidden items take no clicks.
    visible: true
    when: windowShown

    Component {
        id: stepComponent
        Item {
            id: host
            property alias step: step
            property alias selection: selection
            property int skips: 0
            property string mode: "single"
            property bool allowsSkip: true
            property bool givesSkip: true
            property var progress: "Question 2 of 5"
            property bool writingOtherAtStart: false
            width: 600
            height: 880
            CVChoiceSelectionState {
                id: selection
                questionID: "goal"
                mode: host.mode
                optionIDs: ["ship", "hire"]
                allowsOther: true
                Component.onCompleted: if (host.writingOtherAtStart) setWritingOther(true)
            }
            CVInterviewStep {
                id: step
                width: 600
                prompt: "What matters most this quarter?"
                options: [{ id: "ship", title: "Ship the release", explanation: "", source: "Onboarding Notes" },
                          { id: "hire", title: "Hire", explanation: "Two engineers" }]
                selection: selection
                progress: host.progress
                allowsSkip: host.allowsSkip
                skip: host.givesSkip ? (() => host.skips += 1) : undefined
                identifierPrefix: "onboarding.q2"
                otherPrompt: "Your own goal"
            }
        }
    }

    function make(properties) {
        const root = createTemporaryObject(stepComponent, testCase, properties)
        verify(root !== null)
        waitForRendering(root)
        return root
    }

    function test_other_shows_the_field_and_clears_the_pick() {
        const root = make({})
        mouseClick(findChild(root, "onboarding.q2.option.ship"))
        compare(root.selection.selectedIDs, ["ship"])
        compare(findChild(root, "onboarding.q2.other-text.goal"), null)

        mouseClick(findChild(root, "onboarding.q2.other.goal"))
        verify(findChild(root, "onboarding.q2.other-text.goal") !== null)
        compare(root.selection.selectedIDs, [])
        verify(root.selection.isWritingOther)

        // Typing goes into the host's selection; picking an option again hides the field and empties it.
        findChild(root, "onboarding.q2.other-text.goal").text = "Find customers"
        compare(root.selection.otherText, "Find customers")
        mouseClick(findChild(root, "onboarding.q2.option.hire"))
        // A Loader's item is deleted on a later turn of the event loop.
        tryVerify(() => findChild(root, "onboarding.q2.other-text.goal") === null)
        compare(root.selection.otherText, "")
    }

    // The own-answer field springs open and shut (the step's spring); with reduce motion it is there at once.
    function test_other_field_springs_unless_motion_is_reduced_data() {
        return [
            { tag: "full motion", motion: CVAppearance.FullMotion, springs: true },
            { tag: "reduce motion", motion: CVAppearance.ReducedMotion, springs: false },
        ]
    }

    function test_other_field_springs_unless_motion_is_reduced(data) {
        CVAppearance.motionOverride = data.motion
        try {
            const root = make({})
            mouseClick(findChild(root, "onboarding.q2.other.goal"))
            const box = findChild(root, "otherFieldBox")
            verify(box !== null)
            const open = box.children[0].implicitHeight
            verify(open > 0)
            compare(box.springing, data.springs, "opening")
            compare(box.implicitHeight < open, data.springs, "height right after the tap")
            tryVerify(() => !box.springing)
            compare(box.implicitHeight, open)

            mouseClick(findChild(root, "onboarding.q2.option.hire"))
            compare(box.springing, data.springs, "closing")
            tryVerify(() => box.implicitHeight === 0 && findChild(root, "onboarding.q2.other-text.goal") === null)
        } finally {
            CVAppearance.motionOverride = CVAppearance.FollowDesktopMotion
        }
    }

    // An own answer the host gives while it builds the step is no change of the selection: the field stands
    // open at once; taps after that still spring.
    function test_an_answer_given_while_the_step_builds_shows_at_once() {
        const root = createTemporaryObject(stepComponent, testCase, { writingOtherAtStart: true })
        verify(root !== null)
        const box = findChild(root, "otherFieldBox")
        verify(box !== null)
        tryVerify(() => box.children[0].implicitHeight > 0)
        verify(!box.springing, "the field springs open for an answer given while building")
        compare(box.implicitHeight, box.children[0].implicitHeight)
        waitForRendering(root)

        mouseClick(findChild(root, "onboarding.q2.option.hire"))
        verify(box.springing, "a tap after that springs")
    }

    // The running animation of a Behavior, or null (a Behavior makes its animation when it first needs it).
    function runningAnimation(behavior) {
        return behavior.animation !== null && behavior.animation.running ? behavior.animation : null
    }

    // The mark (the empty symbol) and the fill (the chosen one) of `card`, the spring that moves them, and
    // the opacity each ends at when the card is `chosen`.
    function markLayers(card, name, chosen) {
        const spring = findChild(card, "choiceMarkSpring")
        return [
            { what: name + " mark", layer: findChild(card, "choiceMark"), spring: spring,
              to: chosen ? 0 : 1 },
            { what: name + " fill", layer: findChild(card, "choiceMarkFill"), spring: spring,
              to: chosen ? 1 : 0 },
        ]
    }

    // Taps `card` and follows `layers` until they have landed.
    function tapAndFollow(card, layers, springs) {
        layers.forEach(l => verify(l.layer !== null && l.spring !== null, l.what))
        const from = layers.map(l => l.layer.opacity)
        mouseClick(card)
        layers.forEach((l, i) => {
            const spring = runningAnimation(l.spring)
            compare(spring !== null, springs, l.what + " springs")
            if (springs) {
                compare(spring.duration, CVSpring.duration(CVSpring.interviewStepResponse), l.what)
                verify(spring.easing == CVSpring.easing, l.what + ": the spring's easing")
                compare(l.layer.opacity, from[i], l.what + " leaves from where it was")
            } else {
                compare(l.layer.opacity, l.to, l.what + " at once")
            }
        })
        tryVerify(() => layers.every(l => l.layer.opacity === l.to))
    }

    // A card's mark and fill fade into each other with the step's spring, both ways; with reduce motion they
    // change at once.
    function test_card_mark_springs_unless_motion_is_reduced_data() {
        return [
            { tag: "full motion", motion: CVAppearance.FullMotion, springs: true },
            { tag: "reduce motion", motion: CVAppearance.ReducedMotion, springs: false },
        ]
    }

    function test_card_mark_springs_unless_motion_is_reduced(data) {
        CVAppearance.motionOverride = data.motion
        try {
            const root = make({})
            const ship = findChild(root, "onboarding.q2.option.ship")
            const hire = findChild(root, "onboarding.q2.option.hire")
            tapAndFollow(ship, markLayers(ship, "ship", true), data.springs)
            // In single mode the next pick moves both cards at once.
            const both = markLayers(ship, "ship", false).concat(markLayers(hire, "hire", true))
            tapAndFollow(hire, both, data.springs)
        } finally {
            CVAppearance.motionOverride = CVAppearance.FollowDesktopMotion
        }
    }

    function test_multi_mode_keeps_the_picks() {
        const root = make({ mode: "multi" })
        mouseClick(findChild(root, "onboarding.q2.option.ship"))
        mouseClick(findChild(root, "onboarding.q2.other.goal"))
        compare(root.selection.selectedIDs, ["ship"])
        verify(findChild(root, "onboarding.q2.other-text.goal") !== null)
    }

    function test_skip_data() {
        return [
            { tag: "allowed and given", allowsSkip: true, givesSkip: true, shows: true },
            { tag: "allowed without action", allowsSkip: true, givesSkip: false, shows: false },
            { tag: "action without permission", allowsSkip: false, givesSkip: true, shows: false },
        ]
    }

    function test_skip(data) {
        const root = make({ allowsSkip: data.allowsSkip, givesSkip: data.givesSkip })
        const button = findChild(root, "onboarding.q2.skip")
        compare(button !== null, data.shows)
        if (data.shows) {
            mouseClick(button)
            compare(root.skips, 1)
        }
    }

    function test_progress_data() {
        return [
            { tag: "text", progress: "Question 2 of 5", shows: true },
            { tag: "empty", progress: "", shows: false },
            { tag: "absent", progress: undefined, shows: false },
        ]
    }

    function test_progress(data) {
        const root = make({ progress: data.progress })
        compare(findChild(root, "onboarding.q2.progress") !== null, data.shows)
    }
}
