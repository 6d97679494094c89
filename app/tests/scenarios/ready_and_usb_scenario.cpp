// After a run: the watched install becomes ready and Done goes home, where the new Tarnel is online; and a
// written installer USB on a real mounted volume gets new settings from its settings screen.
#include <gtest/gtest.h>

#include <QQuickItem>

#include <nlohmann/json.hpp>

#include "app_driver.h"
#include "tarnelapp/save_panel.h"
#include "tarnelplatform/core_ports.h"
#include "tarnelsetup/tarnel_usb.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/payload_builder.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelscenario {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMiB = 1024 * 1024;

// A save panel that returns the one path it was built with on every call, so the image-file run
// writes to a path the test knows.
class ChosenSaveFile : public tarnelapp::SavePanel {
  public:
    explicit ChosenSaveFile(fs::path file) : file_(std::move(file)) {}
    std::optional<fs::path> chooseSaveFile(const std::string&, const std::string&) override { return file_; }

  private:
    fs::path file_;
};

// The item's text property, or an empty string for a null item, so a failed lookup simply compares
// unequal.
QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// A ticket for `name` as the run asks for one; the model's client blocks, the service answers on its own
// thread.
tarnelsetup::EnrollmentTicket newTicket(AppDriver& app, const std::string& name, const std::string& request) {
    return app.model().api()->createTicket(name, 24, request, false, std::nullopt, {});
}

// The model's own task runtime runs refreshDrives instead of this call running it directly, so
// callers wait for the screen the rescan changes, as the USB test does for pluggedInPanel.
void refreshDrives(AppDriver& app) {
    auto& model = app.model();
    model.runtime().spawn([&model](tarnelapp::TaskHandle) { return model.refreshDrives(); });
}

// Sets the choices through the model rather than the window, then lets the fake service report the
// watched ticket's Tarnel and follows the screens from watch to ready to home.
TEST(ReadyAndUSBScenario, TheWatchedTarnelBecomesReadyAndDoneGoesHome) {
    // An image-file run of the user's own fixture image with the payload built here.
    tarneltesting::TempDir dir{"ready-scenario"};
    const auto image = tarneltesting::buildUbuntuFixture(dir / "ubuntu.iso");
    tarneltesting::buildPayloadFolder(dir / "payload");
    fs::create_directory(dir / "out");
    AppDriverOptions options;
    options.catalog = std::vector{tarneltesting::fixtureCatalogRow(image)};
    options.adjustPorts = [&](tarnelapp::SetupPorts& ports) {
        ports.engine = std::make_shared<tarnelplatform::CoreImageEngine>("/usr/bin", dir / "payload");
        ports.savePanel = std::make_shared<ChosenSaveFile>(dir / "out" / "Den.iso");
    };
    AppDriver app(options);
    // The default options seed the session, so this waits only for the signed-in model before any
    // setter runs.
    ASSERT_TRUE(app.waitUntil([&] { return app.model().provisioningReady(); }));
    auto& model = app.model();
    model.setTarnelName(QStringLiteral("Den PC"));
    model.setDownloadUbuntu(false);
    model.setLocalISO(image.path);
    // An image-file run from a local ISO: the save panel above answers dir/out/Den.iso, so no
    // drive is involved.
    model.setSaveImageFileInstead(true);
    model.startPreparation();
    // busy() straight after startPreparation shows the run began; if it did not, the blocking
    // reason is printed.
    ASSERT_TRUE(model.busy()) << model.blockingReasonText().toStdString();
    ASSERT_TRUE(app.waitUntil([&] { return !model.busy(); }, std::chrono::minutes(3)));
    ASSERT_EQ(model.errorMessage(), QString());
    ASSERT_TRUE(model.watched().has_value());
    // The run's own ticket; the service is told to bring exactly this Tarnel online and ready.
    const auto ticketID = model.watched()->ticketID;
    ASSERT_NE(app.waitForItem(QStringLiteral("watchPage")), nullptr);
    app.screenshot(QStringLiteral("ready-scenario-watch"));

    app.service().markTarnelOnlineAndReady(ticketID);
    // Waiting for the headline text, not a page name, also checks that the name set above reaches
    // the ready screen.
    ASSERT_NE(app.waitForText(QStringLiteral("Den PC is ready")), nullptr);
    ASSERT_NE(app.item(QStringLiteral("factsPanel")), nullptr);
    app.screenshot(QStringLiteral("ready-scenario-ready"));

    ASSERT_TRUE(app.click(app.item(QStringLiteral("doneButton"))));
    ASSERT_NE(app.waitForItem(QStringLiteral("homePage")), nullptr);
    // Done also clears the watched install.
    EXPECT_FALSE(app.model().watched().has_value());
    QQuickItem* row = nullptr;
    // The home list can fill in after the page shows, so the search repeats until a row titled Den
    // PC exists; when several match, the last one is kept.
    ASSERT_TRUE(app.waitUntil([&] {
        for (auto* each : app.items(QStringLiteral("tarnelRow"))) {
            if (each->property("title").toString() == QStringLiteral("Den PC")) row = each;
        }
        return row != nullptr;
    }));
    // Only the start of the subtitle is checked; whatever follows Online may vary.
    EXPECT_TRUE(row->property("subtitle").toString().startsWith(QStringLiteral("Online")))
        << row->property("subtitle").toString().toStdString();
    app.screenshot(QStringLiteral("ready-scenario-home"));
    EXPECT_EQ(app.qmlWarnings(), 0);
}

// Writes an installer's settings file by hand on a mounted loop partition, renames the Tarnel on
// the settings screen and reads the file back.
TEST(ReadyAndUSBScenario, ChangedSettingsAreSavedToTheUSB) {
    AppDriver app;
    ASSERT_TRUE(app.waitUntil([&] { return app.model().provisioningReady(); }));

    // A written installer: an ext4 "CORVANE" partition on a loop drive, mounted, holding the settings file.
    const auto ticket = newTicket(app, "Den PC", "scenario-usb");
    // 32 * kMiB = 32 * 1,048,576 = 33,554,432 bytes for the loop drive.
    tarneltesting::LoopDriveFixture drive(32 * kMiB);
    tarneltesting::MountedPartition partition(drive, true, "CORVANE");
    tarnelsetup::TarnelUSB::Settings settings;
    settings.origin = ticket.origin;
    settings.tarnelName = "Den PC";
    settings.ticketID = ticket.id;
    settings.pairingExpiresAt = ticket.expiresAt;
    // toJSON gives the settings fields; the ticket's pairing code is added to the document
    // afterwards, so the file holds it too.
    auto document = settings.toJSON();
    document["pairingCode"] = ticket.code;
    const auto settingsFile = partition.mountPoint / "pairing.json";
    tarneltesting::writeFile(settingsFile, document.dump());

    // The rescan comes after pairing.json is written, so the scan finds the partition already
    // holding it.
    refreshDrives(app);
    ASSERT_NE(app.waitForItem(QStringLiteral("pluggedInPanel")), nullptr);
    app.screenshot(QStringLiteral("usb-scenario-home"));
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("changeSettingsButton"))));
    ASSERT_NE(app.waitForItem(QStringLiteral("editUSBPage")), nullptr);

    auto* name = app.item(QStringLiteral("nameField"));
    ASSERT_EQ(textOf(name), QStringLiteral("Den PC"));
    ASSERT_TRUE(app.focus(name));
    // Ctrl+A selects the existing "Den PC" so the typed text replaces it instead of being
    // appended.
    app.key(Qt::Key_A, Qt::ControlModifier);
    app.typeText(QStringLiteral("Den PC 2"));
    // The model follows the field as keys arrive, before Update is clicked.
    EXPECT_EQ(app.model().editName(), QStringLiteral("Den PC 2"));
    ASSERT_TRUE(app.click(app.item(QStringLiteral("updateButton"))));
    ASSERT_NE(app.waitForText(QStringLiteral("Saved to the USB")), nullptr);
    // The confirmation can show before the model goes idle; waiting for that lets the error check
    // see the finished save.
    ASSERT_TRUE(app.waitUntil([&] { return !app.model().busy(); }));
    EXPECT_EQ(app.model().errorMessage(), QString());
    app.screenshot(QStringLiteral("usb-scenario-saved"));

    // Read back from the mount point: besides the new name, the ticket ID and pairing code must
    // differ from the original ticket's.
    const auto saved = nlohmann::json::parse(tarneltesting::readFile(settingsFile));
    EXPECT_EQ(saved.at("tarnelName"), "Den PC 2");
    EXPECT_NE(saved.at("ticketID"), ticket.id);
    EXPECT_NE(saved.at("pairingCode"), ticket.code);

    // Escape is Back.
    app.key(Qt::Key_Escape);
    ASSERT_NE(app.waitForItem(QStringLiteral("homePage")), nullptr);
    // Leaving the edit screen by Escape also empties editingUSB().
    EXPECT_FALSE(app.model().editingUSB().has_value());
    EXPECT_EQ(app.qmlWarnings(), 0);
}

}  // namespace
}  // namespace tarnelscenario
