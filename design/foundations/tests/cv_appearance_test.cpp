/*
 * Tests how CVAppearance decides dark versus light and reduced motion, and when it emits changed.
 * Each case builds a CVAppearance over a FakeDesktopSettings whose answers the test sets.
 * WindowColour swaps the application's window colour for the lifetime of a case, so the palette
 * fallback can be driven.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "corvanedesign/cv_appearance.h"
#include "fake_desktop_settings.h"
#include "signal_counter.h"

namespace corvanedesign {
namespace {

// Sets QPalette::Window on the application palette and restores the saved palette on destruction,
// so one row's colour cannot leak into the next.
class WindowColour {
  public:
    explicit WindowColour(const QColor& colour) : saved_(QGuiApplication::palette()) {
        QPalette palette = saved_;
        palette.setColor(QPalette::Window, colour);
        QGuiApplication::setPalette(palette);
    }
    ~WindowColour() { QGuiApplication::setPalette(saved_); }

  private:
    QPalette saved_;
};

// Precedence: an explicit override wins, then the desktop answer, then whether the window colour
// is dark, which is used only when the desktop gives no answer.
TEST(CVAppearanceTest, OverrideThenDesktopThenWindowPalette) {
    const struct {
        const char* name;
        CVAppearance::Scheme override_;
        std::optional<bool> desktop;
        QColor window;
        bool expected;
    } rows[] = {
        {"override dark beats a light desktop", CVAppearance::Dark, false, Qt::white, true},
        {"override light beats a dark desktop", CVAppearance::Light, true, Qt::black, false},
        {"desktop dark beats a light window", CVAppearance::FollowDesktop, true, Qt::white, true},
        {"desktop light beats a dark window", CVAppearance::FollowDesktop, false, QColor("#202020"), false},
        {"no desktop answer, dark window", CVAppearance::FollowDesktop, std::nullopt, QColor("#202020"),
         true},
        {"no desktop answer, light window", CVAppearance::FollowDesktop, std::nullopt, QColor("#F0F0F0"),
         false},
    };
    for (const auto& row : rows) {
        WindowColour window(row.window);
        auto desktop = std::make_unique<FakeDesktopSettings>();
        desktop->set(row.desktop, std::nullopt);
        CVAppearance appearance(std::move(desktop));
        appearance.setSchemeOverride(row.override_);
        EXPECT_EQ(appearance.isDark(), row.expected) << row.name;
    }
}

// Unlike the scheme, motion has no palette fallback: no desktop answer means full motion.
TEST(CVAppearanceTest, ReduceMotionOverrideThenDesktopThenOff) {
    const struct {
        const char* name;
        CVAppearance::Motion override_;
        std::optional<bool> desktop;
        bool expected;
    } rows[] = {
        {"override reduced beats full desktop", CVAppearance::ReducedMotion, false, true},
        {"override full beats reduced desktop", CVAppearance::FullMotion, true, false},
        {"desktop reduced", CVAppearance::FollowDesktopMotion, true, true},
        {"no answer is off", CVAppearance::FollowDesktopMotion, std::nullopt, false},
    };
    for (const auto& row : rows) {
        auto desktop = std::make_unique<FakeDesktopSettings>();
        desktop->set(std::nullopt, row.desktop);
        CVAppearance appearance(std::move(desktop));
        appearance.setMotionOverride(row.override_);
        EXPECT_EQ(appearance.reduceMotion(), row.expected) << row.name;
    }
}

TEST(CVAppearanceTest, FollowsDesktopAndPaletteChanges) {
    WindowColour light(Qt::white);
    auto owned = std::make_unique<FakeDesktopSettings>();
    // The raw pointer stays valid because the appearance owns the fake after the move.
    FakeDesktopSettings* desktop = owned.get();
    CVAppearance appearance(std::move(owned));
    SignalCounter changed(&appearance, &CVAppearance::changed);
    EXPECT_FALSE(appearance.isDark());

    desktop->set(true, true);
    EXPECT_TRUE(appearance.isDark());
    EXPECT_TRUE(appearance.reduceMotion());
    // Both answers changed at once, yet only one changed signal is emitted.
    EXPECT_EQ(changed.count(), 1);

    desktop->set(std::nullopt, std::nullopt);
    EXPECT_FALSE(appearance.isDark());
    {
        WindowColour dark(QColor("#101010"));
        // The palette change is seen only after posted events are delivered, hence the flush
        // before each read.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(appearance.isDark()) << "palette change without a desktop answer";
    }
    // Leaving the scope restores the white window, which again needs a flush to show.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(appearance.isDark());
}

TEST(CVAppearanceTest, SettingAnOverrideNotifiesEvenWhenTheAnswerStays) {
    auto desktop = std::make_unique<FakeDesktopSettings>();
    desktop->set(true, std::nullopt);
    CVAppearance appearance(std::move(desktop));
    SignalCounter changed(&appearance, &CVAppearance::changed);
    appearance.setSchemeOverride(CVAppearance::Dark);
    EXPECT_TRUE(appearance.isDark());
    // Switching from following a dark desktop to an explicit Dark override keeps isDark true but
    // still notifies once.
    EXPECT_EQ(changed.count(), 1);
    appearance.setSchemeOverride(CVAppearance::Dark);
    EXPECT_EQ(changed.count(), 1) << "the same override again is no change";
}

}  // namespace
}  // namespace corvanedesign
