import QtQuick
import QtTest
import CorvaneDesign

TestCase {
    id: testCase
    name: "CVUsageMeter"
    width: 240
    height: 40
    visible: true
    when: windowShown

    Component {
        id: meterComponent
        CVUsageMeter {
            width: 200
            barHeight: 3
        }
    }

    function cleanup() {
        CVAppearance.motionOverride = CVAppearance.FollowDesktopMotion
    }

    // The running animation of a Behavior, or null (a Behavior makes its animation when it first needs it).
    function runningAnimation(behavior) {
        verify(behavior !== null)
        return behavior.animation !== null && behavior.animation.running ? behavior.animation : null
    }

    // What the fill shows on the 200-point track: its width, or null when there is none.
    function fillOf(meter) {
        const fill = findChild(meter, "meterFill")
        verify(fill !== null)
        return fill.visible ? fill.width : null
    }

    // A change of the clamped share moves the fill with the meter's spring; a change of `fraction` that
    // clamps to the same share starts nothing; under reduce motion the fill is at its new width at once.
    function test_share_change_data() {
        const rows = [
            { tag: "a larger share", from: 0.2, to: 0.8, moves: true, before: 40, after: 160 },
            { tag: "a smaller share", from: 0.8, to: 0.25, moves: true, before: 160, after: 50 },
            { tag: "past the whole", from: 0.5, to: 1.2, moves: true, before: 100, after: 200 },
            { tag: "down to nothing", from: 0.5, to: 0, moves: true, before: 100, after: null },
            { tag: "up from nothing", from: 0, to: 0.5, moves: true, before: null, after: 100 },
            { tag: "both past the whole", from: 1.2, to: 1.5, moves: false, before: 200, after: 200 },
            { tag: "both below nothing", from: -1, to: NaN, moves: false, before: null, after: null },
        ]
        const motions = [
            { name: "full motion", motion: CVAppearance.FullMotion, reduced: false },
            { name: "reduce motion", motion: CVAppearance.ReducedMotion, reduced: true },
        ]
        const table = []
        for (const motion of motions) {
            for (const row of rows) {
                table.push(Object.assign({}, row, {
                    tag: row.tag + ", " + motion.name,
                    motion: motion.motion,
                    springs: row.moves && !motion.reduced,
                }))
            }
        }
        return table
    }

    function test_share_change(data) {
        CVAppearance.motionOverride = data.motion
        const meter = createTemporaryObject(meterComponent, testCase, { fraction: data.from })
        verify(meter !== null)
        const behavior = findChild(meter, "shareSpring")
        compare(fillOf(meter), data.before, "before the change")

        meter.fraction = data.to
        const spring = runningAnimation(behavior)
        compare(spring !== null, data.springs, "spring running")
        if (data.springs) {
            compare(spring.duration, CVSpring.duration(CVSpring.usageMeterResponse), "duration")
            verify(spring.easing == CVSpring.easing, "the spring's easing")
            // The fill leaves from where it was.
            compare(fillOf(meter), data.before, "right after the change")
            tryVerify(() => !spring.running)
        }
        compare(fillOf(meter), data.after, "after the change")
    }
}
