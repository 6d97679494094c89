// The README's main command without a display: the application as a person drives it, from the sign-in
// panel through the wizard and an image-file run to the watch screen; the fake service brings the new Tarnel
// online a few seconds after its ticket (as fake-corvane-service --online-after does) and the ready screen
// shows. One screenshot per screen; the last lines printed say where they and the installer image are.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <iostream>

#include "app_driver.h"
#include "tarnelplatform/core_ports.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/payload_builder.h"

namespace tarnelscenario {
namespace {

namespace fs = std::filesystem;
using tarnelapp::WizardStep;

// The save panel's answer: always the same file.
class ChosenSaveFile : public tarnelapp::SavePanel {
  public:
    explicit ChosenSaveFile(fs::path file) : file_(std::move(file)) {}
    std::optional<fs::path> chooseSaveFile(const std::string&, const std::string&) override { return file_; }

  private:
    fs::path file_;
};

TEST(MainCommandScenario, FromSignInToTheReadyScreen) {
    const fs::path output = AppDriver::screenshotFolder().parent_path() / "main-command";
    fs::remove_all(output);
    fs::create_directories(output / "kit");
    const auto fixture = tarneltesting::buildUbuntuFixture(output / "kit" / "ubuntu.iso");
    tarneltesting::buildPayloadFolder(output / "kit" / "payload");
    const fs::path image = output / "tarnel-installer.iso";

    AppDriverOptions options;
    options.signedIn = false;
    options.catalog = std::vector{tarneltesting::fixtureCatalogRow(fixture)};
    options.adjustPorts = [&](tarnelapp::SetupPorts& ports) {
        ports.engine =
            std::make_shared<tarnelplatform::CoreImageEngine>("/usr/bin", output / "kit" / "payload");
        ports.savePanel = std::make_shared<ChosenSaveFile>(image);
    };
    AppDriver app(options);
    app.service().setTarnelsOnlineAfter(std::chrono::seconds(3));
    std::vector<fs::path> shots;
    const auto shot = [&](const char* name) {
        shots.push_back(app.screenshot(QStringLiteral("main-") + name));
        EXPECT_TRUE(fs::is_regular_file(shots.back())) << name;
    };

    // Sign in: the service's page completes at once.
    ASSERT_NE(app.waitForItem(QStringLiteral("signInButton")), nullptr);
    shot("1-sign-in");
    ASSERT_TRUE(app.click(app.item(QStringLiteral("signInButton"))));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().provisioningReady(); }));
    shot("2-home");

    // The wizard: a name, the cable, then an image file from this computer's own Ubuntu image.
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("addTarnelButton"))));
    auto* name = app.waitForItem(QStringLiteral("nameField"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(app.focus(name));
    app.typeText(QStringLiteral("Attic PC"));
    shot("3-wizard-name");
    app.key(Qt::Key_Return);
    ASSERT_TRUE(app.waitUntil([&] { return app.model().wizard() == WizardStep::network; }));
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("cableCard"))));
    shot("4-wizard-network");
    ASSERT_TRUE(app.click(app.item(QStringLiteral("primaryButton"))));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().wizard() == WizardStep::drive; }));
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("optionsDisclosure"))));
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("imageFileToggle"))));
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("ownImageToggle"))));
    app.setNextOpenPanelChoice(fixture.path);
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("chooseImageButton"))));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().localISO() == fixture.path; }));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().canContinue(); }))
        << app.model().blockingReasonText().toStdString();
    shot("5-wizard-drive");

    // The run, then the watch until the service lists the Tarnel online and ready.
    ASSERT_TRUE(app.click(app.item(QStringLiteral("primaryButton"))));
    ASSERT_NE(app.waitForItem(QStringLiteral("workPage")), nullptr);
    shot("6-work");
    ASSERT_TRUE(app.waitUntil([&] { return !app.model().busy(); }, std::chrono::minutes(5)));
    ASSERT_TRUE(app.model().errorMessage().isEmpty()) << app.model().errorMessage().toStdString();
    ASSERT_TRUE(fs::is_regular_file(image));
    ASSERT_NE(app.waitForItem(QStringLiteral("watchPage")), nullptr);
    shot("7-watch");
    ASSERT_NE(app.waitForItem(QStringLiteral("readyPage"), std::chrono::minutes(2)), nullptr);
    shot("8-ready");
    EXPECT_EQ(app.qmlWarnings(), 0);

    std::cout << "Screenshots:\n";
    for (const auto& file : shots) std::cout << "  " << file.string() << "\n";
    std::cout << "Installer image: " << image.string() << " (" << fs::file_size(image) << " bytes)\n";
}

}  // namespace
}  // namespace tarnelscenario
