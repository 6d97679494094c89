// The contrast check over every state of the screens program, light and dark: one row per state and
// appearance, each measured in its own picture (contrast_check.h gives the thresholds).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include "contrast_check.h"
#include "screen_renderer.h"
#include "screen_states.h"
#include "tarnelupdater/build_updater.h"

Q_IMPORT_QML_PLUGIN(CorvaneDesignPlugin)
Q_IMPORT_QML_PLUGIN(TarnelUpdatesPlugin)
Q_IMPORT_QML_PLUGIN(TarnelSetupPlugin)

namespace tarnelscreens {
namespace {

using ::testing::IsEmpty;

TEST(ContrastRatio, FollowsTheRelativeLuminanceOfBothColours) {
    struct Row {
        const char* name;
        QColor first;
        QColor second;
        double expected;
    };
    // The ratio is symmetric and 21 at the extremes; the grey row checks a mid-range value to
    // within 0.01.
    const Row rows[] = {
        {"black on white", Qt::black, Qt::white, 21.0},
        {"the same colour", QColor("#595C64"), QColor("#595C64"), 1.0},
        {"order does not matter", Qt::white, Qt::black, 21.0},
        {"mid grey on white", QColor("#767676"), Qt::white, 4.54},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(contrastRatio(row.first, row.second), row.expected, 0.01) << row.name;
    }
}

// Small windows with one known fault each, or its repaired form: what the check reports, by the start of its
// one finding ("" for none).
TEST(ContrastCheck, FindsEachKindOfFault) {
    struct Row {
        const char* name;
        const char* item;
        const char* expected;
    };
    // Each row's expected value is how its one finding begins: "text", "control" or "disabled", or
    // empty for no finding.
    const Row rows[] = {
        {"grey text on white", "Label { text: 'Hello there'; color: '#999999'; font.pixelSize: 14 }", "text"},
        {"dark text on white", "Label { text: 'Hello there'; color: '#16171b'; font.pixelSize: 14 }", ""},
        {"large text needs 3:1", "Label { text: 'Hello there'; color: '#888888'; font.pixelSize: 24 }", ""},
        {"a button with no edge on its surface",
         "Button { text: 'Go'; palette.buttonText: 'black'; background: Rectangle { implicitWidth: 80; "
         "implicitHeight: 30; color: 'white' } }",
         "control"},
        {"a button with an edge of 3:1",
         "Button { text: 'Go'; palette.buttonText: 'black'; background: Rectangle { implicitWidth: 80; "
         "implicitHeight: 30; color: 'white'; border.color: '#737780'; antialiasing: false } }",
         ""},
        {"a disabled button that looks enabled",
         "Button { enabled: false; text: 'Go'; palette.buttonText: 'black'; background: Rectangle { "
         "implicitWidth: 80; implicitHeight: 30; color: 'white'; border.color: '#737780'; antialiasing: "
         "false } }",
         "disabled"},
        {"a disabled button dimmed",
         "Button { id: b; enabled: false; text: 'Go'; palette.active.buttonText: 'black'; "
         "palette.disabled.buttonText: '#bbbbbb'; background: Rectangle { implicitWidth: 80; implicitHeight: "
         "30; "
         "color: 'white'; border.color: b.enabled ? '#737780' : '#dddddd'; antialiasing: false } }",
         ""},
    };
    for (const Row& row : rows) {
        QQmlApplicationEngine engine;
        // The item sits at fractional x and y, so its pixels do not fall on whole pixel borders
        // and the check must round its areas.
        const QByteArray source =
            QByteArray(
                "import QtQuick\nimport QtQuick.Controls\nWindow { width: 240; height: 120; color: "
                "'white'; visible: true\n Item { x: 20.5; y: 30.25; width: 200; height: 60\n") +
            row.item + "\n} }";
        engine.loadData(source);
        ASSERT_FALSE(engine.rootObjects().isEmpty()) << row.name;
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_NE(window, nullptr) << row.name;
        const QImage image = settledImage(*window);
        ASSERT_FALSE(image.isNull()) << row.name;
        const ContrastReport report = checkContrast(*window, image);
        // Every row must measure something, so a fixture the check skips entirely fails instead of
        // passing with no findings.
        EXPECT_GT(report.texts + report.controls + report.disabledControls, 0) << row.name;
        if (std::string(row.expected).empty()) {
            EXPECT_THAT(report.findings, IsEmpty()) << row.name;
        } else {
            ASSERT_EQ(report.findings.size(), 1u) << row.name;
            // rfind with a start of 0 matches only at the beginning, so this checks that the
            // finding starts with the expected kind.
            EXPECT_EQ(report.findings.front().rfind(row.expected, 0), 0u)
                << row.name << ": " << report.findings.front();
        }
    }
}

TEST(ScreensContrast, EveryStateMeetsTheThresholdsInBothAppearances) {
    // One updater is built for the whole test and shared by every state's render.
    auto updater = tarnelupdater::makeBuildUpdater({QStringLiteral("tarnel-setup-screens")});
    for (const char* appearance : {"light", "dark"}) {
        for (const ScreenState& state : screenStates()) {
            const std::string row = state.name + " (" + appearance + ")";
            ContrastReport report;
            const bool shown = renderState(
                state, QString::fromLatin1(appearance), *updater,
                [&](QQuickWindow& window, const QImage& image) { report = checkContrast(window, image); });
            ASSERT_TRUE(shown) << row;
            // Each state must have at least one measured text, so a state that renders but
            // measures nothing does not pass with no findings.
            EXPECT_GT(report.texts, 0) << row;
            EXPECT_THAT(report.findings, IsEmpty()) << row;
        }
    }
}

}  // namespace
}  // namespace tarnelscreens

int main(int argc, char** argv) {
    // Widgets, as the application: the test library's mouse takes the application for a QApplication.
    QApplication app(argc, argv);
    // Set before any engine loads, so every window in these tests draws with the same control
    // style.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
