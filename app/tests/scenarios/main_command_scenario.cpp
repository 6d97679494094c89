// The README's main command without a display: the application as a person drives it, from the sign-in
// panel through the wizard to an image file made from this computer's own Ubuntu image. One screenshot per
// screen; the last lines printed say where they are.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <iostream>

#include "app_driver.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/payload_builder.h"

namespace tarnelscenario {
namespace {

namespace fs = std::filesystem;
using tarnelapp::WizardStep;

TEST(MainCommandScenario, FromSignInThroughTheWizard) {
    const fs::path output = AppDriver::screenshotFolder().parent_path() / "main-command";
    fs::remove_all(output);
    fs::create_directories(output / "kit");
    const auto fixture = tarneltesting::buildUbuntuFixture(output / "kit" / "ubuntu.iso");
    tarneltesting::buildPayloadFolder(output / "kit" / "payload");

    AppDriverOptions options;
    options.signedIn = false;
    options.catalog = std::vector{tarneltesting::fixtureCatalogRow(fixture)};
    AppDriver app(options);
    std::vector<fs::path> shots;
    const auto shot = [&](const char* name) {
        shots.push_back(app.screenshot(QStringLiteral("main-") + name));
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

    EXPECT_EQ(app.qmlWarnings(), 0);

    std::cout << "Screenshots:\n";
    for (const auto& file : shots) std::cout << "  " << file.string() << "\n";
}

}  // namespace
}  // namespace tarnelscenario
