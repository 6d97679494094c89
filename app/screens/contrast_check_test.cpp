// The contrast check over every state of the screens program, light and dark: one row per state and
// appearance, each measured in its own picture (contrast_check.h gives the thresholds).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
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

TEST(ScreensContrast, EveryStateMeetsTheThresholdsInBothAppearances) {
    auto updater = tarnelupdater::makeBuildUpdater({QStringLiteral("tarnel-setup-screens")});
    for (const char* appearance : {"light", "dark"}) {
        for (const ScreenState& state : screenStates()) {
            const std::string row = state.name + " (" + appearance + ")";
            ContrastReport report;
            const bool shown = renderState(
                state, QString::fromLatin1(appearance), *updater,
                [&](QQuickWindow& window, const QImage& image) { report = checkContrast(window, image); });
            ASSERT_TRUE(shown) << row;
            EXPECT_GT(report.texts, 0) << row;
            EXPECT_THAT(report.findings, IsEmpty()) << row;
        }
    }
}

}  // namespace
}  // namespace tarnelscreens

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
