/*
 * Checks that makeProductionPorts fills every port from a browser context and options, and places
 * the working folder under XDG_CACHE_HOME without creating it. The variable points at a temporary
 * folder only while the ports are built and is then restored as it was, or unset. The provisioning
 * factory is called to show that it carries origin and token through to the client. A second test
 * pins the sign-in configuration: the service origin, the callback scheme and host, the three
 * endpoint paths, the timeout and the client identifier.
 */
#include "tarnelplatform/production_ports.h"

#include "tarnelplatform/member_auth_sign_in.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tarneltesting/temp_dir.h"

namespace tarnelplatform {
namespace {

// A browser context whose raiseWindow does nothing, enough to build the ports without any window.
class NoWindow : public corvanememberauth::BrowserContext {
  public:
    void raiseWindow() override {}
};

TEST(ProductionPorts, FillsEveryPortAndWorksInTheUsersCacheFolder) {
    tarneltesting::TempDir cache;
    const auto* previous = std::getenv("XDG_CACHE_HOME");
    // setenv may invalidate the pointer returned by getenv, so the old value is copied before
    // being overwritten.
    const std::string saved = previous ? previous : "";
    setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    ProductionOptions options;
    options.serviceOrigin = "https://127.0.0.1:8443";
    const auto production = makeProductionPorts(std::make_shared<NoWindow>(), options);
    // Restored right after the call, so only construction sees the temporary folder; the
    // workingRoot check below shows that the path was resolved then.
    if (previous) {
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
    const auto& ports = production.ports;
    EXPECT_EQ(ports.workingRoot, cache.path() / "CorvaneTarnelSetup");
    // Building the ports only computes the path and creates nothing on disk.
    EXPECT_FALSE(std::filesystem::exists(ports.workingRoot)) << "its folders are made by their users";
    EXPECT_EQ(ports.serviceOrigin, "https://127.0.0.1:8443");
    EXPECT_EQ(ports.catalog, tarnelsetup::UbuntuImage::catalog());
    EXPECT_EQ(ProductionOptions().payloadFolder, tarnelsetup::installedPayloadFolder())
        << "as the CLI finds it";
    EXPECT_EQ(ProductionOptions().toolsFolder, "/usr/bin");
    // Any port left empty fails this single check.
    EXPECT_TRUE(ports.drives && ports.installerUSBs && ports.provisioning && ports.signIn &&
                ports.browserContext && ports.recoveryKeys && ports.settings && ports.notifier &&
                ports.activity && ports.badge && ports.clock && ports.wifi && ports.wifiSecrets &&
                ports.filePicker && ports.savePanel && ports.ubuntuDownload && ports.engine);
    EXPECT_TRUE(production.browser);
    // The same pointer: the window side and the model share one badge, so a mark set by the model
    // can be cleared from the window.
    EXPECT_EQ(ports.badge, production.badge) << "the window side reaches the badge the model uses";
    const auto client = ports.provisioning("https://127.0.0.1:8443", "token");
    EXPECT_EQ(client->origin(), "https://127.0.0.1:8443");
    EXPECT_EQ(client->token(), "token");
}

TEST(ProductionPorts, SignsInWithTheApplicationsSettings) {
    const auto configuration = signInConfiguration("https://gocorvane.app");
    EXPECT_TRUE(configuration.isValid());
    EXPECT_EQ(configuration.baseURL.string(), "https://gocorvane.app");
    EXPECT_EQ(configuration.callbackScheme, "corvane-tarnel-setup");
    EXPECT_EQ(configuration.callbackHost, "auth");
    EXPECT_EQ(configuration.clerkConfigPath, "/v1/auth/tarnel-setup/clerk-config");
    EXPECT_EQ(configuration.exchangePath, "/v1/auth/tarnel-setup/exchange");
    EXPECT_EQ(configuration.refreshPath, "/v1/auth/tarnel-setup/refresh");
    EXPECT_EQ(configuration.requestTimeout, 30.0);
    EXPECT_EQ(configuration.nativeClientIdentifier, "tarnel_setup");
}

}  // namespace
}  // namespace tarnelplatform
