/*
 * Runs the application's real main window in the test process over production ports. It swaps in
 * loop-device drive writers, a fake service behind a test certificate authority, a browser that
 * follows that service's sign-in page, and scripted activity, file and save panels.
 * AppDriver::State owns all of it and points the XDG variables at a temporary folder for the
 * driver's life. The constructor builds the service, the stored session, the ports, the updater,
 * the model and then the window, in that order. Tests then find visible items by objectName or
 * text, click, type, wait and take screenshots through QTest, and read the QML warning count.
 */
#include "app_driver.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <chrono>

#include "corvanedesign/cv_color.h"
#include "corvanedesign/qml_warning_counter.h"
#include "corvanememberauth/keyring_member_auth_session_store.h"
#include "fake_ports.h"
#include "fake_sign_in_endpoints.h"
#include "page_following_browser.h"
#include "run_until.h"
#include "tarnelapp/save_panel.h"
#include "tarnelkeyring/secret_service_store.h"
#include "tarnelplatform/core_ports.h"
#include "tarnelplatform/desktop_file_revealer.h"
#include "tarnelplatform/main_window.h"
#include "tarnelplatform/member_auth_sign_in.h"
#include "tarnelplatform/production_ports.h"
#include "tarnelplatform/qsettings_store.h"
#include "tarnelplatform/window_browser_context.h"
#include "tarneltesting/loop_drives.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/test_certificates.h"
#include "tarnelupdater/build_updater.h"

Q_IMPORT_QML_PLUGIN(CorvaneDesignPlugin)
Q_IMPORT_QML_PLUGIN(TarnelUpdatesPlugin)
Q_IMPORT_QML_PLUGIN(TarnelSetupPlugin)

namespace tarnelscenario {
namespace {

// The one token that the fake service, its sign-in endpoints and a pre-stored session share.
constexpr const char* kToken = "scenario-token";

// Answers isActive from a field the test sets through setActive; it reports active until told
// otherwise.
class ScriptedActivity : public tarnelapp::AppActivity {
  public:
    bool isActive() const override { return active; }
    bool active = true;
};

class ScriptedFilePicker : public tarnelapp::FilePicker {
  public:
    // Reports a choice as made whenever a path is set. The value stays until it is set again, so
    // each later open gets the same answer.
    tarnelapp::OpenPanelChoice chooseFile(const std::string&) override { return {next.has_value(), next}; }
    std::optional<std::filesystem::path> next;
};

// A USB writer whose inventory uses the loop-drive rules. Each call makes a separate writer: one
// for the drive service and one for the installer USB store.
tarnelsetup::USBWriter loopWriter() {
    tarnelsetup::USBWriter::Dependencies dependencies;
    dependencies.inventory = tarnelsetup::DriveInventory(tarneltesting::loopDriveRules());
    return tarnelsetup::USBWriter(std::move(dependencies));
}

// Points an XDG variable at a folder for the driver's life.
class ScopedVariable {
  public:
    // The folder is made before the variable points at it. The old value is read before qputenv,
    // so the destructor can restore it, or unset the variable when it had none. Copying is
    // deleted, so the restore runs only once.
    ScopedVariable(const char* name, const std::filesystem::path& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        std::filesystem::create_directories(value);
        qputenv(name, QByteArray::fromStdString(value.string()));
    }
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Walks depth-first, each parent before its children. An invisible item is skipped along with its
// whole subtree, so lookups never return anything inside a hidden page. item() and itemWithText()
// take the first match in this order.
void collect(QQuickItem* item, const std::function<bool(QQuickItem*)>& wanted,
             std::vector<QQuickItem*>& out) {
    if (item == nullptr || !item->isVisible()) return;
    if (wanted(item)) out.push_back(item);
    for (auto* child : item->childItems()) collect(child, wanted, out);
}

// Scrolls every Flickable around `item` so that the item lies in its view.
void scrollIntoView(QQuickItem* item) {
    // Walks every ancestor, so nested Flickables each scroll. The bottom is brought into view
    // first and the top second, so an item taller than the view shows its top. Example: a view 400
    // high at contentY 0 and an item with top 900 and height 50. The bottom 950 exceeds 400, so y
    // becomes 550; the top 900 is not above 550, so contentY is set to 550.
    for (auto* area = item->parentItem(); area != nullptr; area = area->parentItem()) {
        if (!area->inherits("QQuickFlickable")) continue;
        auto* content = area->property("contentItem").value<QQuickItem*>();
        if (content == nullptr) continue;
        const auto top = item->mapToItem(content, QPointF(0, 0)).y();
        const auto bottom = top + item->height();
        auto y = area->property("contentY").toReal();
        if (bottom > y + area->height()) y = bottom - area->height();
        if (top < y) y = top;
        area->setProperty("contentY", std::max<qreal>(0, y));
    }
}

// Like ScriptedFilePicker: the set path is returned for every save until it is changed, and
// nullopt answers with no file.
class ScriptedSavePanel : public tarnelapp::SavePanel {
  public:
    std::optional<std::filesystem::path> chooseSaveFile(const std::string&, const std::string&) override {
        return next;
    }
    std::optional<std::filesystem::path> next;
};

}  // namespace

// Members are built in declaration order and destroyed in reverse. The warning counter comes
// first, so it counts for the driver's whole life, and the temp folder comes before the three
// variables that point into it.
struct AppDriver::State {
    corvanedesign::QmlWarningCounter warnings;
    tarneltesting::TempDir folder{"tarnel-scenario"};
    ScopedVariable config{"XDG_CONFIG_HOME", folder / "config"};
    ScopedVariable cache{"XDG_CACHE_HOME", folder / "cache"};
    ScopedVariable data{"XDG_DATA_HOME", folder / "data"};
    tarneltesting::TestCertificateAuthority authority;
    std::unique_ptr<tarneltesting::FakeCorvaneService> service;
    std::unique_ptr<corvanememberauth::testing::FakeSignInEndpoints> signInPage;
    // The ports get shared_ptr copies of these objects, so the driver's setters change what those
    // ports answer on their next call.
    std::shared_ptr<ScriptedActivity> activity = std::make_shared<ScriptedActivity>();
    std::shared_ptr<ScriptedFilePicker> picker = std::make_shared<ScriptedFilePicker>();
    std::shared_ptr<ScriptedSavePanel> savePanel = std::make_shared<ScriptedSavePanel>();
    std::shared_ptr<tarnelplatform::WindowBrowserContext> browserContext =
        std::make_shared<tarnelplatform::WindowBrowserContext>();
    tarnelplatform::ProductionPorts production;
    std::unique_ptr<tarnelupdater::TarnelUpdater> updater;
    // Over the private session bus; a folder it would open is only noted.
    std::vector<QUrl> openedFolders;
    // Captures this, which stays valid because State lives behind a unique_ptr. openedFolders is
    // declared above, so it exists before the revealer can call back.
    tarnelplatform::DesktopFileRevealer revealer{
        QDBusConnection::sessionBus(), [this](const QUrl& folder) { openedFolders.push_back(folder); }};
    std::unique_ptr<tarnelapp::SetupModel> model;
    std::unique_ptr<tarnelplatform::MainWindow> mainWindow;
    QQuickWindow* window = nullptr;
};

AppDriver::AppDriver(AppDriverOptions options) : state_(std::make_unique<State>()) {
    auto& s = *state_;
    // QSettings keeps the folders it saw first; the driver's own must win.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString((s.folder / "config").string()));
    // The service gets the test authority, the shared token and the options' workspace; the
    // sign-in endpoints are built on it with the same token.
    s.service = std::make_unique<tarneltesting::FakeCorvaneService>(s.authority, kToken, options.workspace);
    s.signInPage = std::make_unique<corvanememberauth::testing::FakeSignInEndpoints>(*s.service, kToken);
    // Holds only the test authority's CA file, used for both the production ports and the sign-in
    // port.
    const tarnelsetup::TransportTrust trust{s.authority.caFile(), {}};

    if (options.signedIn) {
        // The expiry is 30 days after now, cut to microseconds, so the stored session stays valid
        // through any test.
        const auto expiry =
            std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()) +
            std::chrono::hours(24 * 30);
        // Saves the session to the keyring under kSessionService, the same service name that the
        // sign-in port's store reads below.
        corvanememberauth::KeyringMemberAuthSessionStore(
            std::make_shared<tarnelkeyring::SecretServiceStore>(), tarnelplatform::kSessionService)
            .save(tarnelapp::testing::makeSession(s.service->origin(), kToken, expiry));
    }
    if (options.onboarded) {
        tarnelplatform::QSettingsStore().setValue(QString::fromUtf8(tarnelapp::kOnboardedKey), true);
    }

    tarnelplatform::ProductionOptions production;
    production.serviceOrigin = s.service->origin();
    production.trust = trust;
    production.catalog = options.catalog;
    if (options.payloadFolder) production.payloadFolder = *options.payloadFolder;
    production.dockIcon =
        QIcon(QStringLiteral(":/TarnelSetup/icons/tarnel-setup.svg")).pixmap(128, 128).toImage();
    production.dockAccent = corvanedesign::CVColor::pair(u"accent").light;
    // ports is a reference into s.production, so the replacements below change the ports that
    // workingFolder() reads and the model receives.
    s.production = tarnelplatform::makeProductionPorts(s.browserContext, production);
    auto& ports = s.production.ports;
    // Both drive-facing ports get their own loop writer in place of the production one.
    ports.drives = std::make_shared<tarnelplatform::CoreDriveService>(loopWriter());
    ports.installerUSBs = std::make_shared<tarnelplatform::CoreInstallerUSBStore>(tarnelsetup::TarnelUSBStore(
        tarnelsetup::TarnelUSBStore::Dependencies{nullptr, loopWriter(), nullptr}));
    // The sign-in page is the service's own, which answers at once; the browser follows it to the callback.
    ports.signIn = std::make_shared<tarnelplatform::MemberAuthSignIn>(
        tarnelplatform::signInConfiguration(s.service->origin()),
        std::make_shared<corvanememberauth::KeyringMemberAuthSessionStore>(
            std::make_shared<tarnelkeyring::SecretServiceStore>(), tarnelplatform::kSessionService),
        trust, std::make_shared<PageFollowingBrowser>(s.authority.caFile()));
    ports.activity = s.activity;
    ports.filePicker = s.picker;
    ports.savePanel = s.savePanel;
    // Runs after every replacement, so a test can override any port, the scripted ones included.
    if (options.adjustPorts) options.adjustPorts(ports);

    s.updater = tarnelupdater::makeBuildUpdater({QStringLiteral("CorvaneTarnelSetup"),
                                                 QStringLiteral("--fixture-origin"),
                                                 QString::fromStdString(s.service->origin())});
    // The updater starts before the model and the window that use it.
    s.updater->start();
    s.model = std::make_unique<tarnelapp::SetupModel>(ports);

    s.mainWindow = std::make_unique<tarnelplatform::MainWindow>(
        tarnelplatform::MainWindowParts{*s.model,
                                        *s.updater,
                                        s.revealer,
                                        *s.production.badge,
                                        QStringLiteral("mailto:support@invalid"),
                                        options.appearance,
                                        {QString::fromStdString((s.folder / "media").string())}});
    // A null window means the main window did not load, and construction fails with an exception.
    s.window = s.mainWindow->window();
    if (s.window == nullptr) throw std::runtime_error("the main window did not load");
    s.window->requestActivate();
    // Activation is requested first; the constructor then waits until the window is exposed and
    // throws if it never is.
    if (!QTest::qWaitForWindowExposed(s.window)) throw std::runtime_error("the main window never showed");
}

// Tears down in a fixed order: the window pointer and main window first, then settle runs on the
// model, then the model and the updater are reset. The remaining members then go in reverse
// declaration order.
AppDriver::~AppDriver() {
    auto& s = *state_;
    s.window = nullptr;
    s.mainWindow.reset();
    if (s.model) tarnelapp::testing::settle(*s.model);
    s.model.reset();
    s.updater.reset();
}

tarnelapp::SetupModel& AppDriver::model() {
    return *state_->model;
}

QQuickWindow& AppDriver::window() {
    return *state_->window;
}

tarneltesting::FakeCorvaneService& AppDriver::service() {
    return *state_->service;
}

const std::filesystem::path& AppDriver::folder() const {
    return state_->folder.path();
}

// The working root the production ports chose, read from the same ports the model was built with.
std::filesystem::path AppDriver::workingFolder() const {
    return state_->production.ports.workingRoot;
}

void AppDriver::setNextOpenPanelChoice(std::optional<std::filesystem::path> file) {
    state_->picker->next = std::move(file);
}

void AppDriver::setNextSavePanelChoice(std::optional<std::filesystem::path> file) {
    state_->savePanel->next = std::move(file);
}

void AppDriver::setActive(bool active) {
    state_->activity->active = active;
}

void AppDriver::openLink(const QString& url) {
    state_->model->openURL(url);
}

// Searches only the main window's visible items.
std::vector<QQuickItem*> AppDriver::items(const QString& objectName) const {
    std::vector<QQuickItem*> found;
    collect(
        state_->window->contentItem(), [&](QQuickItem* item) { return item->objectName() == objectName; },
        found);
    return found;
}

QQuickItem* AppDriver::item(const QString& objectName) const {
    const auto found = items(objectName);
    // Null when no visible item has the name.
    return found.empty() ? nullptr : found.front();
}

QQuickItem* AppDriver::itemWithText(const QString& text) const {
    std::vector<QQuickItem*> found;
    collect(
        state_->window->contentItem(),
        [&](QQuickItem* item) {
            // Items without a text property are passed over, because their invalid QVariant fails
            // the first test.
            const auto value = item->property("text");
            return value.isValid() && value.toString() == text;
        },
        found);
    return found.empty() ? nullptr : found.front();
}

bool AppDriver::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    // QTest::qWaitFor processes events while it polls, and answers whether the condition held
    // before the deadline.
    return QTest::qWaitFor(condition, int(deadline.count()));
}

QQuickItem* AppDriver::waitForItem(const QString& objectName, std::chrono::milliseconds deadline) {
    waitUntil([&] { return item(objectName) != nullptr; }, deadline);
    // The item is looked up again after the wait, so a timeout yields null instead of failing.
    return item(objectName);
}

QQuickItem* AppDriver::waitForText(const QString& text, std::chrono::milliseconds deadline) {
    waitUntil([&] { return itemWithText(text) != nullptr; }, deadline);
    return itemWithText(text);
}

bool AppDriver::click(QQuickItem* item) {
    // A null, hidden or disabled item is not clicked, and the call returns false.
    if (item == nullptr || !item->isVisible() || !item->isEnabled()) return false;
    // Layouts settle before the item's place is read.
    state_->window->grabWindow();
    // Runs between the two grabs, so the second grab lets the new contentY take effect before the
    // centre is mapped.
    scrollIntoView(item);
    state_->window->grabWindow();
    // The centre in scene coordinates, rounded to a whole point for the mouse event.
    const auto centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(state_->window, Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
    return true;
}

void AppDriver::key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(state_->window, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

void AppDriver::typeText(const QString& text) {
    // QTest has no keyClicks for a window: one click per character, with its text.
    for (const QChar character : text) {
        // A non-ASCII character goes as Qt::Key_unknown carrying its text, so "é" sends
        // Key_unknown with the text "é". An upper-case letter adds Shift, so "A" sends Key_A with
        // Shift and the text "A".
        const auto code =
            character.unicode() < 128 ? QTest::asciiToKey(char(character.unicode())) : Qt::Key_unknown;
        const auto modifiers = character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, state_->window, code, QString(character), modifiers);
    }
    QCoreApplication::processEvents();
}

bool AppDriver::focus(QQuickItem* item) {
    if (item == nullptr || !item->isVisible() || !item->isEnabled()) return false;
    scrollIntoView(item);
    item->forceActiveFocus(Qt::TabFocusReason);
    // Gives the focus change up to five seconds to show in hasActiveFocus.
    return waitUntil([item] { return item->hasActiveFocus(); }, std::chrono::seconds(5));
}

std::filesystem::path AppDriver::screenshotFolder() {
    // The folder is the TARNEL_SCENARIO_SCREENSHOTS macro; screenshot() writes all its files
    // there.
    return TARNEL_SCENARIO_SCREENSHOTS;
}

std::filesystem::path AppDriver::screenshot(const QString& name) {
    const auto folder = screenshotFolder();
    std::filesystem::create_directories(folder);
    // The name plus ".png", so "home" gives home.png in the screenshot folder.
    const auto file = folder / (name.toStdString() + ".png");
    // The first grab polishes the items; the second shows them settled.
    state_->window->grabWindow();
    QCoreApplication::processEvents();
    state_->window->grabWindow().save(QString::fromStdString(file.string()));
    return file;
}

int AppDriver::qmlWarnings() const {
    // The count since State was made; its counter is built before any other member.
    return state_->warnings.count();
}

}  // namespace tarnelscenario
