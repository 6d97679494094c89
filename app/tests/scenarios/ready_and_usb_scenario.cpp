// After the run: the watched install becomes ready and Done goes home, where the new Tarnel is online; and a
// written installer USB on a real mounted volume gets new settings from its settings screen.
#include <gtest/gtest.h>

#include <QQuickItem>

#include <nlohmann/json.hpp>

#include "app_driver.h"
#include "tarnelapp/watched_install.h"
#include "tarnelsetup/tarnel_usb.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelscenario {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// A ticket for `name` as the run asks for one; the model's client blocks, the service answers on its own
// thread.
tarnelsetup::EnrollmentTicket newTicket(AppDriver& app, const std::string& name, const std::string& request) {
    return app.model().api()->createTicket(name, 24, request, false, std::nullopt, {});
}

void refreshDrives(AppDriver& app) {
    auto& model = app.model();
    model.runtime().spawn([&model](tarnelapp::TaskHandle) { return model.refreshDrives(); });
}

TEST(ReadyAndUSBScenario, TheWatchedTarnelBecomesReadyAndDoneGoesHome) {
    AppDriver app;
    ASSERT_TRUE(app.waitUntil([&] { return app.model().provisioningReady(); }));

    // What a finished run leaves: its ticket at the service, the watched install, and the watch started.
    const auto ticket = newTicket(app, "Den PC", "scenario-ready");
    tarnelapp::WatchedInstall watched;
    watched.ticketID = ticket.id;
    watched.tarnelName = "Den PC";
    watched.startedAt = std::chrono::time_point_cast<tarnelsetup::Timestamp::duration>(
        std::chrono::system_clock::now() - std::chrono::minutes(3));
    watched.automaticInstall = true;
    app.model().setWatched(watched);
    app.model().startWatching();
    ASSERT_NE(app.waitForItem(QStringLiteral("watchPage")), nullptr);
    app.screenshot(QStringLiteral("ready-scenario-watch"));

    app.service().markTarnelOnlineAndReady(ticket.id);
    ASSERT_NE(app.waitForText(QStringLiteral("Den PC is ready")), nullptr);
    ASSERT_NE(app.item(QStringLiteral("factsPanel")), nullptr);
    app.screenshot(QStringLiteral("ready-scenario-ready"));

    ASSERT_TRUE(app.click(app.item(QStringLiteral("doneButton"))));
    ASSERT_NE(app.waitForItem(QStringLiteral("homePage")), nullptr);
    EXPECT_FALSE(app.model().watched().has_value());
    QQuickItem* row = nullptr;
    ASSERT_TRUE(app.waitUntil([&] {
        for (auto* each : app.items(QStringLiteral("tarnelRow"))) {
            if (each->property("title").toString() == QStringLiteral("Den PC")) row = each;
        }
        return row != nullptr;
    }));
    EXPECT_TRUE(row->property("subtitle").toString().startsWith(QStringLiteral("Online")))
        << row->property("subtitle").toString().toStdString();
    app.screenshot(QStringLiteral("ready-scenario-home"));
    EXPECT_EQ(app.qmlWarnings(), 0);
}

TEST(ReadyAndUSBScenario, ChangedSettingsAreSavedToTheUSB) {
    AppDriver app;
    ASSERT_TRUE(app.waitUntil([&] { return app.model().provisioningReady(); }));

    // A written installer: an ext4 "CORVANE" partition on a loop drive, mounted, holding the settings file.
    const auto ticket = newTicket(app, "Den PC", "scenario-usb");
    tarneltesting::LoopDriveFixture drive(32 * kMiB);
    tarneltesting::MountedPartition partition(drive, true, "CORVANE");
    tarnelsetup::TarnelUSB::Settings settings;
    settings.origin = ticket.origin;
    settings.tarnelName = "Den PC";
    settings.ticketID = ticket.id;
    settings.pairingExpiresAt = ticket.expiresAt;
    auto document = settings.toJSON();
    document["pairingCode"] = ticket.code;
    const auto settingsFile = partition.mountPoint / "pairing.json";
    tarneltesting::writeFile(settingsFile, document.dump());

    refreshDrives(app);
    ASSERT_NE(app.waitForItem(QStringLiteral("pluggedInPanel")), nullptr);
    app.screenshot(QStringLiteral("usb-scenario-home"));
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("changeSettingsButton"))));
    ASSERT_NE(app.waitForItem(QStringLiteral("editUSBPage")), nullptr);

    auto* name = app.item(QStringLiteral("nameField"));
    ASSERT_EQ(textOf(name), QStringLiteral("Den PC"));
    ASSERT_TRUE(app.focus(name));
    app.key(Qt::Key_A, Qt::ControlModifier);
    app.typeText(QStringLiteral("Den PC 2"));
    EXPECT_EQ(app.model().editName(), QStringLiteral("Den PC 2"));
    ASSERT_TRUE(app.click(app.item(QStringLiteral("updateButton"))));
    ASSERT_NE(app.waitForText(QStringLiteral("Saved to the USB")), nullptr);
    ASSERT_TRUE(app.waitUntil([&] { return !app.model().busy(); }));
    EXPECT_EQ(app.model().errorMessage(), QString());
    app.screenshot(QStringLiteral("usb-scenario-saved"));

    const auto saved = nlohmann::json::parse(tarneltesting::readFile(settingsFile));
    EXPECT_EQ(saved.at("tarnelName"), "Den PC 2");
    EXPECT_NE(saved.at("ticketID"), ticket.id);
    EXPECT_NE(saved.at("pairingCode"), ticket.code);

    // Escape is Back.
    app.key(Qt::Key_Escape);
    ASSERT_NE(app.waitForItem(QStringLiteral("homePage")), nullptr);
    EXPECT_FALSE(app.model().editingUSB().has_value());
    EXPECT_EQ(app.qmlWarnings(), 0);
}

}  // namespace
}  // namespace tarnelscenario
