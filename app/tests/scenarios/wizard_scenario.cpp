// The wizard as a user goes through it: keys and clicks on the real window, from a link to the drive step.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "app_driver.h"

namespace tarnelscenario {
namespace {

using tarnelapp::WizardStep;

QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

TEST(WizardScenario, KeysAndClicksReachTheDriveStep) {
    AppDriver app;
    ASSERT_TRUE(app.waitUntil([&] { return app.model().provisioningReady(); }));
    app.openLink(QStringLiteral("corvane-tarnel-setup://new"));

    // The name field has the focus as soon as the step shows; Return moves on.
    auto* name = app.waitForItem(QStringLiteral("nameField"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(app.waitUntil([&] { return name->hasActiveFocus(); }));
    app.typeText(QStringLiteral("Office PC"));
    EXPECT_EQ(app.model().tarnelName(), QStringLiteral("Office PC"));
    app.screenshot(QStringLiteral("wizard-name"));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(app.waitUntil([&] { return app.model().wizard() == WizardStep::network; }));
    ASSERT_NE(app.waitForItem(QStringLiteral("wifiCard")), nullptr);

    // Back keeps the name; Return moves on again.
    ASSERT_TRUE(app.click(app.item(QStringLiteral("secondaryButton"))));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().wizard() == WizardStep::name; }));
    EXPECT_EQ(textOf(app.waitForItem(QStringLiteral("nameField"))), QStringLiteral("Office PC"));
    app.key(Qt::Key_Return);
    ASSERT_TRUE(app.waitUntil([&] { return app.model().wizard() == WizardStep::network; }));

    // Wi-Fi: one row, its name and password typed.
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
    EXPECT_FALSE(app.item(QStringLiteral("wifiHint")));
    app.screenshot(QStringLiteral("wizard-network-typed"));
    ASSERT_TRUE(app.click(app.item(QStringLiteral("primaryButton"))));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().wizard() == WizardStep::drive; }));

    // The drive step: Options opened, an image file instead of a USB.
    ASSERT_NE(app.waitForItem(QStringLiteral("drivesPanel")), nullptr);
    EXPECT_EQ(textOf(app.item(QStringLiteral("primaryButton"))), QStringLiteral("Erase and Write USB"));
    ASSERT_TRUE(app.click(app.item(QStringLiteral("optionsDisclosure"))));
    ASSERT_TRUE(app.click(app.waitForItem(QStringLiteral("imageFileToggle"))));
    ASSERT_TRUE(app.waitUntil([&] { return app.model().saveImageFileInstead(); }));
    EXPECT_EQ(app.item(QStringLiteral("drivesPanel")), nullptr);
    EXPECT_EQ(textOf(app.item(QStringLiteral("primaryButton"))), QStringLiteral("Save Installer Image…"));
    app.screenshot(QStringLiteral("wizard-drive-image-file"));

    EXPECT_EQ(app.qmlWarnings(), 0);
}

}  // namespace
}  // namespace tarnelscenario
