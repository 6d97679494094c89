// The wizard as a user goes through it, keys and clicks on the real window: from a link through the three
// steps into an image-file run against the local fake service, which ends on the watch screen; the same run
// over a damaged payload, which ends on the failed work screen; and a USB run onto a loop drive (as root).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QQuickItem>

#include <algorithm>
#include <set>

#include "app_driver.h"
#include "tarnelplatform/core_ports.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/payload_builder.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelscenario {
namespace {

namespace fs = std::filesystem;
using tarnelapp::WizardStep;

QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// A fixture Ubuntu image with its catalog row, and a payload folder.
struct RunFixture {
    RunFixture() {
        image = tarneltesting::buildUbuntuFixture(dir / "ubuntu.iso");
        tarneltesting::buildPayloadFolder(payload);
        fs::create_directory(dir / "out");
    }
    AppDriverOptions options() const {
        AppDriverOptions options;
        options.catalog = std::vector{tarneltesting::fixtureCatalogRow(image)};
        options.payloadFolder = payload;
        return options;
    }

    tarneltesting::TempDir dir{"tarnel-scenario-run"};
    tarneltesting::FixtureImage image;
    fs::path payload = dir / "payload";
};

// From the signed-in start through the name ("Office PC", Return) and network steps (Wi-Fi, one row typed)
// to the drive step, checking on the way that Back keeps the name.
void reachTheDriveStep(AppDriver& app) {
    ASSERT_TRUE(app.waitUntil([&] { return app.model().provisioningReady(); }));
    app.openLink(QStringLiteral("corvane-tarnel-setup://new"));

    auto* name = app.waitForItem(QStringLiteral("nameField"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(app.waitUntil([&] { return name->hasActiveFocus(); })) << "the name field has the focus";
    app.typeText(QStringLiteral("Office PC"));
    EXPECT_EQ(app.model().tarnelName(), QStringLiteral("Office PC"));
    app.screenshot(QStringLiteral("wizard-name"));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(app.waitUntil([&] { return app.model().wizard() == WizardStep::network; }));
    ASSERT_NE(app.waitForItem(QStringLiteral("wifiCard")), nullptr);

    ASSERT_TRUE(app.click(app.item(QStringLiteral("secondaryButton"))));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().wizard() == WizardStep::name; }));
    EXPECT_EQ(textOf(app.waitForItem(QStringLiteral("nameField"))), QStringLiteral("Office PC"))
        << "Back keeps the name";
    app.key(Qt::Key_Return);
    ASSERT_TRUE(app.waitUntil([&] { return app.model().wizard() == WizardStep::network; }));

    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("wifiCard"))));
    auto* ssid = app.waitForItem(QStringLiteral("ssidField"));
    ASSERT_NE(ssid, nullptr);
    ASSERT_TRUE(app.focus(ssid));
    app.key(Qt::Key_A, Qt::ControlModifier);
    app.typeText(QStringLiteral("Northwind"));
    ASSERT_TRUE(app.focus(app.item(QStringLiteral("passwordField"))));
    app.typeText(QStringLiteral("correct horse"));
    ASSERT_EQ(app.model().networks().size(), 1u);
    EXPECT_EQ(app.model().networks()[0].ssid, QStringLiteral("Northwind"));
    EXPECT_EQ(app.model().networks()[0].password, QStringLiteral("correct horse"));
    EXPECT_EQ(app.item(QStringLiteral("wifiHint")), nullptr);
    app.screenshot(QStringLiteral("wizard-network-typed"));
    ASSERT_TRUE(app.click(app.item(QStringLiteral("primaryButton"))));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().wizard() == WizardStep::drive; }));
    ASSERT_NE(app.waitForItem(QStringLiteral("drivesPanel")), nullptr);
    EXPECT_EQ(textOf(app.item(QStringLiteral("primaryButton"))), QStringLiteral("Erase and Write USB"));
}

// In the open Options: the user's own Ubuntu image `image` instead of a download.
void chooseOwnImage(AppDriver& app, const fs::path& image) {
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("ownImageToggle"))));
    EXPECT_EQ(textOf(app.waitForItem(QStringLiteral("localImageText"))), QStringLiteral("No image chosen"));
    app.setNextOpenPanelChoice(image);
    ASSERT_TRUE(app.click(app.item(QStringLiteral("chooseImageButton"))));
    ASSERT_TRUE(
        app.waitUntil([&] { return textOf(app.item(QStringLiteral("localImageText"))) == "ubuntu.iso"; }));
}

// In Options: an image file instead of a USB, from the user's own Ubuntu image `image`, saved as `output`.
void chooseAnImageFileRun(AppDriver& app, const fs::path& image, const fs::path& output) {
    ASSERT_TRUE(app.click(app.item(QStringLiteral("optionsDisclosure"))));
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("imageFileToggle"))));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().saveImageFileInstead(); }));
    EXPECT_EQ(app.item(QStringLiteral("drivesPanel")), nullptr);
    EXPECT_EQ(textOf(app.item(QStringLiteral("primaryButton"))), QStringLiteral("Save Installer Image…"));

    ASSERT_NO_FATAL_FAILURE(chooseOwnImage(app, image));
    app.setNextSavePanelChoice(output);
    app.screenshot(QStringLiteral("wizard-drive-image-file"));
}

// Clicks the row of the loop drive `id` in the drive list, once the list shows it. Other loop devices of the
// machine may be listed too: the selection is checked, so nothing else is ever written.
void selectLoopDrive(AppDriver& app, const std::string& id) {
    std::size_t index = 0;
    ASSERT_TRUE(app.waitUntil([&] {
        const auto& drives = app.model().drives();
        const auto found =
            std::find_if(drives.begin(), drives.end(), [&](const auto& drive) { return drive.id == id; });
        index = std::size_t(found - drives.begin());
        return found != drives.end() && app.items(QStringLiteral("driveRow")).size() == drives.size();
    })) << id
        << " is listed";
    ASSERT_TRUE(app.click(app.items(QStringLiteral("driveRow"))[index]));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().selectedDrive().has_value(); }));
    ASSERT_EQ(app.model().selectedDrive()->id, id) << "the clicked row selects that drive";
}

// Presses the primary button and turns the event loop until the run it starts has ended, noting every
// headline the work screen showed meanwhile.
std::set<QString> runAndWatchHeadlines(AppDriver& app) {
    std::set<QString> headlines;
    EXPECT_TRUE(app.click(app.item(QStringLiteral("primaryButton"))));
    bool started = false;
    EXPECT_TRUE(app.waitUntil(
        [&] {
            started = started || app.model().busy();
            if (auto* headline = app.item(QStringLiteral("workHeadline"))) headlines.insert(textOf(headline));
            return started && !app.model().busy();
        },
        std::chrono::minutes(3)));
    return headlines;
}

TEST(WizardScenario, AnImageFileRunFromKeysAndClicksEndsOnTheWatchScreen) {
    RunFixture fixture;
    AppDriver app(fixture.options());
    ASSERT_NO_FATAL_FAILURE(reachTheDriveStep(app));
    const auto output = fixture.dir / "out" / "Office PC.iso";
    ASSERT_NO_FATAL_FAILURE(chooseAnImageFileRun(app, fixture.image.path, output));

    const auto headlines = runAndWatchHeadlines(app);
    EXPECT_TRUE(headlines.contains(QStringLiteral("Checking your Ubuntu image")) ||
                headlines.contains(QStringLiteral("Adding Office PC's settings")))
        << "the work screen showed the run";
    EXPECT_EQ(app.model().errorMessage(), QString());
    ASSERT_NE(app.waitForItem(QStringLiteral("watchPage")), nullptr) << "the run ends on the watch screen";
    EXPECT_TRUE(fs::is_regular_file(output));
    ASSERT_TRUE(app.model().watched());
    EXPECT_EQ(app.model().watched()->tarnelName, "Office PC");
    EXPECT_EQ(app.service().issuedTickets().size(), 1u);
    app.screenshot(QStringLiteral("watch-after-image-file-run"));
    EXPECT_EQ(app.qmlWarnings(), 0);
}

TEST(WizardScenario, AFailingImageFileRunEndsOnTheFailedWorkScreen) {
    RunFixture fixture;
    tarneltesting::writeManifestText(fixture.payload, "{\"files\": 7}");
    AppDriver app(fixture.options());
    ASSERT_NO_FATAL_FAILURE(reachTheDriveStep(app));
    ASSERT_NO_FATAL_FAILURE(
        chooseAnImageFileRun(app, fixture.image.path, fixture.dir / "out" / "Office PC.iso"));

    runAndWatchHeadlines(app);
    auto* banner = app.waitForItem(QStringLiteral("failureBanner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->property("title").toString(), QStringLiteral("Something went wrong"));
    EXPECT_FALSE(app.model().errorMessage().isEmpty());
    EXPECT_EQ(banner->property("detail").toString(), app.model().errorMessage());
    auto* prepare = app.item(QStringLiteral("stepRow_prepare"));
    ASSERT_NE(prepare, nullptr);
    EXPECT_EQ(prepare->property("subtitle").toString(), QStringLiteral("Stopped"));
    EXPECT_EQ(app.item(QStringLiteral("cancelButton")), nullptr);
    app.screenshot(QStringLiteral("work-failed-image-file-run"));

    // Back empties the steps and leaves the choices as they were.
    ASSERT_TRUE(app.click(app.item(QStringLiteral("backButton"))));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().steps().empty(); }));
    ASSERT_NE(app.waitForItem(QStringLiteral("wizardPage")), nullptr);
    EXPECT_EQ(app.model().wizard(), WizardStep::drive);
    EXPECT_TRUE(app.model().saveImageFileInstead());
    EXPECT_EQ(app.qmlWarnings(), 0);
}

TEST(WizardScenario, AUSBRunOnALoopDriveFromKeysAndClicksEndsOnTheWatchScreen) {
    if (::geteuid() != 0 || !fs::exists("/dev/loop-control")) {
        GTEST_SKIP() << "loop devices need root and /dev/loop-control";
    }
    RunFixture fixture;
    // Room for the fixture installer: the small image and its 64 MiB settings partition.
    tarneltesting::LoopDriveFixture stick(96 * 1024 * 1024);
    auto options = fixture.options();
    // The loop drive rules with a stand-in eject, so the run never ejects a device of the machine for real.
    options.adjustPorts = [&](tarnelapp::SetupPorts& ports) {
        ports.drives = std::make_shared<tarnelplatform::CoreDriveService>(
            stick.writer(std::make_shared<tarnelsetup::DirectDeviceOpener>()));
    };
    AppDriver app(options);
    ASSERT_NO_FATAL_FAILURE(reachTheDriveStep(app));
    ASSERT_NO_FATAL_FAILURE(selectLoopDrive(app, stick.loop().name()));
    ASSERT_TRUE(app.click(app.item(QStringLiteral("optionsDisclosure"))));
    ASSERT_NO_FATAL_FAILURE(chooseOwnImage(app, fixture.image.path));
    EXPECT_FALSE(app.model().saveImageFileInstead());
    EXPECT_EQ(textOf(app.item(QStringLiteral("primaryButton"))), QStringLiteral("Erase and Write USB"));
    app.screenshot(QStringLiteral("wizard-drive-usb"));

    const auto headlines = runAndWatchHeadlines(app);
    // The check of a small fixture image can come and go between two looks; a loaded machine must not fail
    // the run for that, so any of the run's headlines shows the work screen followed it.
    EXPECT_TRUE(headlines.contains(QStringLiteral("Checking your Ubuntu image")) ||
                headlines.contains(QStringLiteral("Adding Office PC's settings")) ||
                headlines.contains(QStringLiteral("Writing the USB")) ||
                headlines.contains(QStringLiteral("Reading it back to check")))
        << "the work screen showed the run";
    EXPECT_EQ(app.model().errorMessage(), QString());
    ASSERT_NE(app.waitForItem(QStringLiteral("watchPage")), nullptr) << "the run ends on the watch screen";
    ASSERT_TRUE(app.model().watched());
    EXPECT_EQ(app.model().watched()->tarnelName, "Office PC");
    ASSERT_TRUE(app.model().writeResult());
    EXPECT_TRUE(app.model().writeResult()->verified);
    EXPECT_EQ(stick.ejectRuns(), 1);
    EXPECT_EQ(app.service().issuedTickets().size(), 1u);
    app.screenshot(QStringLiteral("watch-after-usb-run"));
    EXPECT_EQ(app.qmlWarnings(), 0);
}

}  // namespace
}  // namespace tarnelscenario
