// AppDriver: the real application in this process, for scripted end-to-end scenarios under X (Xvfb in CI).
//
// It starts what the application starts (the production ports, the setup model, the updater, Main.qml with
// its real screens) with these differences only: the service is a local FakeCorvaneService over HTTPS with a
// test CA (the application's --fixture-origin and --fixture-ca), the member session is seeded in the keyring
// so the model starts signed in (unless asked not to: the sign-in then goes through the service's own page,
// which a browser of the driver's follows at once to its callback), the drive list and the written-USB scan
// use the test-only loop-device rules, the volume watcher watches a media folder of its own when there is no
// UDisks2 on the system bus, the open and save panels answer from a script, the application counts as active,
// and $XDG_CONFIG_HOME, $XDG_CACHE_HOME and $XDG_DATA_HOME point into a private temporary folder that goes
// with the driver.
//
// Writing a scenario: add app/tests/scenarios/NAME_scenario.cpp (GoogleTest; each file becomes the program
// app_scenario_NAME and the ctest entry app_scenario_NAME, label ui, run by driver/run_scenario.sh in a
// private keyring session on an X display). In a test:
//
//     AppDriver app;                                    // or AppDriver app(options) to change a port
//     ASSERT_TRUE(app.waitUntil([&] { return app.model().provisioningReady(); }));
//     app.openLink("corvane-tarnel-setup://new");        // or click what the home screen offers
//     ASSERT_TRUE(app.waitForItem("nameField"));
//     app.typeText("Office PC");
//     app.key(Qt::Key_Return);
//     ASSERT_TRUE(app.click(app.itemWithText("Wi-Fi")));
//     app.screenshot("wizard-network");                 // PNG in build/default/app/tests/screenshots
//     EXPECT_EQ(app.qmlWarnings(), 0);
//
// Items are found in the window's visual tree (popups included) by objectName or by their `text`, visible
// ones only. Keys go to the item with the active focus, clicks to the centre of the item, both as QTest
// events on the window. Waits turn the event loop until the condition holds or the deadline passes; they
// never sleep for a fixed time. Main thread only; one driver at a time (the process's environment and
// settings paths are its own while it lives). Needs a QApplication (scenario_main.cpp makes one), a
// session bus with an unlocked keyring and an X display.
#pragma once

#include <QImage>
#include <QString>
#include <QVariant>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tarnelapp/setup_model.h"
#include "tarnelapp/setup_ports.h"
#include "tarnelsetup/ubuntu_image.h"
#include "tarneltesting/fake_corvane_service.h"

class QQuickItem;
class QQuickWindow;

namespace tarnelscenario {

struct AppDriverOptions {
    // Seeds a valid member session for the fake service, so the model starts signed in. Without it the
    // sign-in panel shows, and its Sign In completes through the service's page.
    bool signedIn = true;
    // Marks the welcome sheet as seen.
    bool onboarded = true;
    // "light" or "dark"; the desktop's scheme when absent.
    std::optional<QString> appearance;
    tarneltesting::FakeWorkspace workspace;
    // Replaces the release catalog (the application's --fixture-catalog).
    std::optional<std::vector<tarnelsetup::UbuntuImage>> catalog;
    // Replaces the installed payload folder (the application's --fixture-payload).
    std::optional<std::filesystem::path> payloadFolder;
    // Last word on the ports, after the driver's own changes (for a port a scenario scripts itself).
    std::function<void(tarnelapp::SetupPorts&)> adjustPorts;
};

class AppDriver {
  public:
    explicit AppDriver(AppDriverOptions options = {});
    ~AppDriver();
    AppDriver(const AppDriver&) = delete;
    AppDriver& operator=(const AppDriver&) = delete;

    tarnelapp::SetupModel& model();
    QQuickWindow& window();
    tarneltesting::FakeCorvaneService& service();
    // The private folder that holds the XDG folders; scenario files may go here too.
    const std::filesystem::path& folder() const;
    // The application's working folder ($XDG_CACHE_HOME/CorvaneTarnelSetup).
    std::filesystem::path workingFolder() const;

    // What the next open panel answers: the file, or a cancel when absent.
    void setNextOpenPanelChoice(std::optional<std::filesystem::path> file);
    // What the next save panel answers: the path, or a cancel when absent.
    void setNextSavePanelChoice(std::optional<std::filesystem::path> file);
    // Whether the application counts as active (it does from the start).
    void setActive(bool active);
    // A link of the application's scheme, as the router hands it over.
    void openLink(const QString& url);

    // The first visible item with this objectName / whose `text` property is `text`; null when none.
    QQuickItem* item(const QString& objectName) const;
    QQuickItem* itemWithText(const QString& text) const;
    // Every visible item with this objectName, in tree order.
    std::vector<QQuickItem*> items(const QString& objectName) const;

    // Turns the event loop until `condition` holds; false when `deadline` passes first.
    bool waitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds deadline = std::chrono::seconds(30));
    // Until a visible item with this objectName exists; it, or null after the deadline.
    QQuickItem* waitForItem(const QString& objectName,
                            std::chrono::milliseconds deadline = std::chrono::seconds(30));
    QQuickItem* waitForText(const QString& text,
                            std::chrono::milliseconds deadline = std::chrono::seconds(30));

    // A left click in the middle of `item`; false (and no click) when it is null, hidden or disabled.
    bool click(QQuickItem* item);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void typeText(const QString& text);
    // Gives `item` the keyboard focus, as a click or Tab would.
    bool focus(QQuickItem* item);

    // The window as it is now, saved as NAME.png in the scenarios' screenshot folder; the file.
    std::filesystem::path screenshot(const QString& name);
    static std::filesystem::path screenshotFolder();

    // QML warnings logged since the driver started.
    int qmlWarnings() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tarnelscenario
