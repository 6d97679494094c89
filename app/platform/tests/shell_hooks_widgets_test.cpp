// The desktop's events reaching the model: the application becoming active (a real window activated on the
// offscreen platform), a volume appearing in a real media folder, and the root view being shown.
#include "tarnelplatform/shell_hooks.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QGuiApplication>
#include <QWindow>
#include <filesystem>

#include "fake_ports.h"
#include "fake_wifi.h"
#include "run_until.h"
#include "tarnelsetupui/setup_view_state.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelplatform {
namespace {

using tarnelapp::testing::runUntil;

// Builds a model over fake ports and both watchers on a bus that was never opened, then connects
// the shell hooks. The model is settled on construction and again on destruction, so no task
// outlives a test.
struct Shell {
    tarneltesting::TempDir media;
    tarnelapp::testing::FakePorts fakes;
    std::unique_ptr<tarnelapp::SetupModel> model;
    std::unique_ptr<VolumeWatcher> volumes;
    std::unique_ptr<NetworkChangeWatcher> networks;

    Shell() {
        model = std::make_unique<tarnelapp::SetupModel>(fakes.ports());
        // With no bus, a directory appearing in or leaving the temporary media folder is the only
        // way a volume change can arrive.
        volumes = std::make_unique<VolumeWatcher>(QDBusConnection(QStringLiteral("no-such-bus")),
                                                  QStringList{QString::fromStdString(media.path().string())});
        // With no bus, network changes reach the model only when the test emits
        // activeConnectionChanged itself.
        networks = std::make_unique<NetworkChangeWatcher>(QDBusConnection(QStringLiteral("no-such-bus")));
        connectShellHooks(*model, *volumes, *networks);
        EXPECT_TRUE(tarnelapp::testing::settle(*model));
    }
    ~Shell() { tarnelapp::testing::settle(*model); }
};

TEST(ShellHooks, EachActivationOfTheApplicationReachesTheModel) {
    Shell shell;
    QWindow window;
    window.show();
    window.requestActivate();
    // The badge's clear count starts at 0; its first clear is how the test sees that the real
    // activation reached the model.
    ASSERT_TRUE(runUntil([&] { return shell.fakes.badge->clears == 1; }))
        << "a window activated: the model's activation handler clears the dock mark";
    ASSERT_TRUE(tarnelapp::testing::settle(*shell.model));

    // The offscreen platform never leaves the active state by itself; its state changes are sent as the
    // platform sends them.
    struct Row {
        const char* name;
        Qt::ApplicationState state;
        int clears;
    };
    // clears grows only on entering ApplicationActive: Inactive and Hidden leave it unchanged, and
    // each Active adds one to the 1 from the real activation.
    const Row rows[] = {
        {"to the background", Qt::ApplicationInactive, 1},
        {"active again", Qt::ApplicationActive, 2},
        {"hidden", Qt::ApplicationHidden, 2},
        {"active once more", Qt::ApplicationActive, 3},
    };
    for (const auto& row : rows) {
        // The hook runs inside emit, so the count is checked at once, before the model is settled.
        emit qGuiApp->applicationStateChanged(row.state);
        EXPECT_EQ(shell.fakes.badge->clears, row.clears) << row.name;
        ASSERT_TRUE(tarnelapp::testing::settle(*shell.model)) << row.name;
    }
}

TEST(ShellHooks, AVolumeComingOrGoingRefreshesTheDrives) {
    Shell shell;
    // A directory created under the media folder plays the part of a mounted volume's mount point.
    const auto stick = shell.media / "CORVANE";
    struct Row {
        const char* name;
        std::function<void()> act;
    };
    const Row rows[] = {
        {"mounted", [&] { std::filesystem::create_directory(stick); }},
        {"unmounted", [&] { std::filesystem::remove(stick); }},
    };
    for (const auto& row : rows) {
        const int asked = shell.fakes.drives->calls();
        row.act();
        // Any drives query after the action passes; how many queries a change causes is not fixed.
        EXPECT_TRUE(runUntil([&] { return shell.fakes.drives->calls() > asked; })) << row.name;
        ASSERT_TRUE(tarnelapp::testing::settle(*shell.model)) << row.name;
    }
}

TEST(ShellHooks, AChangeOfTheActiveConnectionReadsTheWiFiNetworkAgainOnTheNetworkStep) {
    Shell shell;
    auto& model = *shell.model;
    shell.fakes.wifi->setCurrentNetwork("Home");
    // Starting a reinstall takes the model to the network step, where it reads the current network
    // from the fake Wi-Fi port.
    model.startReinstall(QStringLiteral("tarnel_1"));
    ASSERT_TRUE(runUntil([&] { return model.currentWiFiNetwork() == QStringLiteral("Home"); }));
    ASSERT_TRUE(tarnelapp::testing::settle(model));
    shell.fakes.wifi->setCurrentNetwork("Office");
    // Emitted by hand, since the watcher has no bus to hear NetworkManager on.
    emit shell.networks->activeConnectionChanged();
    EXPECT_TRUE(runUntil([&] { return model.currentWiFiNetwork() == QStringLiteral("Office"); }));
    ASSERT_TRUE(tarnelapp::testing::settle(model));
}

TEST(ShellHooks, ShowingTheViewRefreshesTheDrivesAndStartsTheWatchAgainOnlyWhenShownAgain) {
    Shell shell;
    shell.fakes.signIn->setStored(tarnelapp::testing::makeSession(shell.fakes.serviceOrigin));
    // The model is rebuilt after the stored session is set, so the new one starts signed in.
    shell.model = std::make_unique<tarnelapp::SetupModel>(shell.fakes.ports());
    ASSERT_TRUE(tarnelapp::testing::settle(*shell.model));
    auto& model = *shell.model;
    // A watched install gives the view a watch to start whenever it is shown.
    model.setWatched(tarnelapp::WatchedInstall{"ticket_1", "Den", std::nullopt, tarnelapp::testing::testNow(),
                                               std::nullopt, std::nullopt});
    tarnelsetup::ui::SetupViewState view;
    view.setModel(&model);

    struct Row {
        const char* name;
        std::function<void()> act;
        bool shown;
    };
    // A new watch and a drives refresh come only from the first viewShown and from becoming
    // visible again after being hidden. The visibility change at start that follows viewShown must
    // not restart the watch.
    const Row rows[] = {
        {"first shown", [&] { view.viewShown(); }, true},
        {"the window appears at start", [&] { view.windowVisibilityChanged(true); }, false},
        {"hidden on close", [&] { view.windowVisibilityChanged(false); }, false},
        {"shown again", [&] { view.windowVisibilityChanged(true); }, true},
    };
    std::optional<tarnelapp::TaskHandle> watch;
    for (const auto& row : rows) {
        const int asked = shell.fakes.drives->calls();
        row.act();
        // Every row, shown or not, leaves a watch task in place.
        ASSERT_TRUE(model.watchTask()) << row.name;
        if (!row.shown) {
            // The watch starts at once when it does: the same one still running means nothing was started.
            EXPECT_TRUE(*model.watchTask() == *watch) << row.name << ": the same watch goes on";
            EXPECT_FALSE(watch->isCancelled()) << row.name;
            continue;
        }
        EXPECT_FALSE(model.watchTask()->isCancelled()) << row.name << ": the watch runs";
        if (watch) {
            // The replaced watch is cancelled, so two watches never run at once.
            EXPECT_TRUE(watch->isCancelled()) << row.name << ": a new watch replaces the old one";
        }
        watch = model.watchTask();
        EXPECT_TRUE(runUntil([&] { return shell.fakes.drives->calls() > asked; })) << row.name;
    }
    // The last watch is still running; cancelling it lets the model settle when Shell is
    // destroyed.
    watch->cancel();
}

}  // namespace
}  // namespace tarnelplatform
