import QtQuick
import QtTest
import CorvaneDesign

TestCase {
    id: testCase
    name: "Tokens"
    when: windowShown

    Rectangle {
        id: bound
        color: CVColor.text2
    }

    function cleanup() {
        CVAppearance.schemeOverride = CVAppearance.FollowDesktop
        CVAppearance.motionOverride = CVAppearance.FollowDesktopMotion
    }

    function test_overrideRepaintsBoundItems() {
        CVAppearance.schemeOverride = CVAppearance.Light
        compare(String(CVColor.text2), "#595c64")
        compare(String(bound.color), "#595c64")
        CVAppearance.schemeOverride = CVAppearance.Dark
        compare(String(bound.color), "#a3a7b0")
        compare(CVAppearance.isDark, true)
    }

    function test_reduceMotionOverride() {
        CVAppearance.motionOverride = CVAppearance.ReducedMotion
        compare(CVAppearance.reduceMotion, true)
        CVAppearance.motionOverride = CVAppearance.FullMotion
        compare(CVAppearance.reduceMotion, false)
    }

    function test_aliases_data() {
        return [
            { tag: "screenBackground", alias: CVColor.screenBackground, token: CVColor.bg },
            { tag: "headline", alias: CVFont.headline, token: CVFont.heading },
            { tag: "subheadline", alias: CVFont.subheadline, token: CVFont.secondary },
            { tag: "seriesBlue", alias: CVChartPalette.seriesBlue, token: CVChartPalette.series1 },
            { tag: "blueWash", alias: CVChartPalette.blueWash, token: CVChartPalette.sequentialTrack },
        ]
    }

    function test_aliases(row) {
        compare(row.alias, row.token)
    }

    function test_measures() {
        compare(CVSpacing.screenInset, 16)
        compare(CVSpacing.row, 10)
        compare(CVRadius.card, 8)
        compare(CVRadius.sheet, 14)
    }

    function test_countedLabel() {
        compare(CVCountedLabel.phrase("app", undefined, 3), "3 apps")
        compare(CVCountedLabel.noun("app", null, 1), "app")
        compare(CVCountedLabel.verb("needs", "need", undefined), "need")
    }

    function test_symbolUrl() {
        compare(CVSymbols.url("wifi", "#595C64"), "image://cvsymbol/wifi/ff595c64")
        verify(CVSymbols.has("hand.raised.fill"))
        verify(!CVSymbols.has("nothing"))
    }
}
