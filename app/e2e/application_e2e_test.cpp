// The built application end to end, under Xvfb in a private session with a keyring: a fresh profile starts on
// the sign-in panel with the welcome sheet; Return on "Get Started" stores the flag and the next start has no
// sheet; the sign-in goes through the fake Corvane service's page, opened by a browser stand-in; a second
// launch with a link reaches the running instance; closing the window while a watch is on keeps the process;
// the termination signals end it through its quit path.
// The window is read through the accessibility bus and driven with keys and window-manager messages.
#include <gtest/gtest.h>
#include <signal.h>

#include <QSettings>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "accessibility_tree.h"
#include "desktop_profile.h"
#include "tarnelapp/setup_model.h"
#include "tarnelapp/watched_install.h"
#include "tarnelplatform/member_auth_sign_in.h"
#include "tarneltesting/child_process.h"
#include "x_windows.h"

namespace tarnele2e {
namespace {

using namespace std::chrono_literals;
using tarneltesting::ChildProcess;

// The upper bound for every wait on a process or on the window; most waits end as soon as their
// condition holds.
constexpr auto kDeadline = 60s;
const QString kWorkspace = QStringLiteral("Harbor Lab");
const QString kSignInButton = QStringLiteral("Sign In with Corvane");
const QString kGetStarted = QStringLiteral("Get Started");

// A process that has not ended (a zombie has).
bool running(pid_t pid) {
    // /proc/<pid>/stat reads "pid (command) state ...", so the state letter sits two characters
    // after the last ')'. That paren is searched from the end because the command itself may
    // contain one. Once the process has been reaped the file is gone, the text is empty and the
    // process reads as not running.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// Each check gets its own fake service, profile, accessibility connection and X connection.
// Members are built in declaration order, so the service is already started when the constructor
// body reads its first line. The profile is made only after that line has given the origin and the
// certificate file.
class ApplicationEndToEnd : public ::testing::Test {
  protected:
    ApplicationEndToEnd() {
        // A session stored by an earlier check belongs to another run of the service.
        tarneltesting::runToEnd("/usr/bin/secret-tool",
                                {"clear", "service", tarnelplatform::kSessionService});
        std::string line;
        // The service's first complete output line announces where it listens; the wait ends once
        // that line is non-empty.
        EXPECT_TRUE(service_.waitForOutput([&](const std::string& out) {
            const auto end = out.find('\n');
            if (end != std::string::npos) line = out.substr(0, end);
            return !line.empty();
        }));
        // With no line, an empty object is parsed, so the fields below read as empty strings
        // instead of the parse throwing.
        const auto ready = nlohmann::json::parse(line.empty() ? std::string("{}") : line);
        origin_ = ready.value("origin", std::string());
        caFile_ = ready.value("caFile", std::string());
        profile_ = std::make_unique<DesktopProfile>(APPLICATION_PROGRAM, caFile_);
    }
    ~ApplicationEndToEnd() override {
        // Each launch that start() made is sent SIGTERM and reaped; its error output is printed
        // only when the check has already failed.
        for (auto& application : started_) {
            application->signal(SIGTERM);
            const auto outcome = application->finish();
            if (HasFailure()) std::cerr << "application " << application->pid() << " said:\n" << outcome.err;
        }
        service_.signal(SIGTERM);
        service_.finish();
    }

    // Every launch points the application at the fake service and its certificate. The process
    // lives on the heap, so the returned reference stays valid when later launches grow the
    // vector.
    ChildProcess& start() {
        started_.push_back(std::make_unique<ChildProcess>(
            APPLICATION_PROGRAM,
            std::vector<std::string>{"--fixture-origin", origin_, "--fixture-ca", caFile_}));
        return *started_.back();
    }

    // A second launch: it hands its link (or with none, the request to come forward) to the running
    // instance and ends with status 0.
    void launchAgain(std::vector<std::string> links) {
        // The links are its only arguments.
        ChildProcess second(APPLICATION_PROGRAM, links);
        // The wait ends early once the process has ended or closed its output on the way out; only a
        // process that went on running reaches the deadline.
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        // The wait's result is not used. Reaching the deadline is taken as the sign that the
        // launch kept running, and it is then sent SIGTERM before being reaped.
        second.waitUntil([&] { return !running(second.pid()); }, kDeadline);
        if (std::chrono::steady_clock::now() >= deadline) {
            second.signal(SIGTERM);
            ADD_FAILURE() << "the second launch did not hand over and end";
        }
        const auto outcome = second.finish();
        EXPECT_TRUE(outcome.exited() && outcome.exitCode() == 0) << outcome.err;
    }

    bool shows(ChildProcess& application, const QString& name) {
        // Polls the accessibility tree until an object of that name is visible, for up to the
        // deadline.
        return application.waitUntil([&] { return tree_.findVisible(name).has_value(); }, kDeadline);
    }

    // Finds that process's X window titled "Tarnel Setup", polling for up to the deadline; it is 0
    // when none appeared, which the callers assert against.
    std::uint32_t mainWindow(ChildProcess& application) {
        std::optional<std::uint32_t> window;
        application.waitUntil(
            [&] { return (window = x_.find(application.pid(), QStringLiteral("Tarnel Setup"))).has_value(); },
            kDeadline);
        return window.value_or(0);
    }

    // An ASSERT here only returns from this helper, so a caller goes on after a failed sign-in
    // unless its own later checks fail.
    void signIn(ChildProcess& application) {
        ASSERT_TRUE(shows(application, kSignInButton));
        const auto button = tree_.findVisible(kSignInButton);
        ASSERT_TRUE(button);
        // Clicked as a user would: the pointer on the button's centre.
        const auto centre = tree_.centre(*button);
        ASSERT_TRUE(centre);
        ASSERT_TRUE(x_.click(centre->first, centre->second));
        EXPECT_TRUE(shows(application, QStringLiteral("Account, ") + kWorkspace))
            << "the browser stand-in's callback reached the instance and the workspace was read; the "
               "browser:\n"
            << profile_->browserLog() << "\nthe window shows:\n"
            << tree_.visibleNames().toStdString();
    }

    // A fresh QSettings each call, so the file the application wrote is read again.
    QVariant setting(const char* key) const {
        return QSettings(QString::fromStdString(profile_->settingsFile().string()), QSettings::IniFormat)
            .value(QString::fromLatin1(key));
    }

    // Declared first so that it starts before anything reads origin_ and caFile_.
    ChildProcess service_{FAKE_SERVICE_PROGRAM, {"--workspace", kWorkspace.toStdString()}};
    std::string origin_;
    std::string caFile_;
    std::unique_ptr<DesktopProfile> profile_;
    // Must equal the accessible Name the application reports for itself on the bus.
    AccessibilityTree tree_{QStringLiteral("CorvaneTarnelSetup")};
    XWindows x_;
    std::vector<std::unique_ptr<ChildProcess>> started_;
};

// One profile is used through three launches: the first ends after onboarding, and the second
// signs in and then receives a link from a third, short-lived launch.
TEST_F(ApplicationEndToEnd, WelcomesOnceThenSignsInThroughTheBrowserAndFollowsALink) {
    ASSERT_TRUE(tree_.connected()) << "no accessibility bus";
    ASSERT_TRUE(x_.connected()) << "no X display";

    auto& first = start();
    ASSERT_TRUE(shows(first, kSignInButton)) << "a fresh profile starts on the sign-in panel";
    ASSERT_TRUE(shows(first, kGetStarted)) << "with the welcome sheet open";
    const auto window = mainWindow(first);
    ASSERT_NE(window, 0u);
    // Typed into the window while the welcome sheet is open.
    ASSERT_TRUE(x_.typeKeys(window, "Return"));
    EXPECT_TRUE(first.waitUntil([&] { return setting(tarnelapp::kOnboardedKey).toBool(); }, kDeadline))
        << "Return on Get Started stores the flag";
    EXPECT_TRUE(first.waitUntil([&] { return !tree_.findVisible(kGetStarted); }, kDeadline))
        << "and closes the sheet";

    // With no watch stored, closing the window ends the process, which finish() then reaps.
    x_.requestClose(window);
    const auto ended = first.finish();
    EXPECT_TRUE(ended.exited() && ended.exitCode() == 0) << "closing the window with nothing going on quits";

    auto& second = start();
    ASSERT_TRUE(shows(second, kSignInButton));
    // Checked once, right after the sign-in button showed, without waiting.
    EXPECT_FALSE(tree_.findVisible(kGetStarted)) << "the next start shows no welcome sheet";

    signIn(second);
    // The third launch hands its link to the second, which is still running.
    launchAgain({"corvane-tarnel-setup://new"});
    EXPECT_TRUE(shows(second, QStringLiteral("Step 1 of 3, Name"))) << "the link opened the wizard";
}

TEST_F(ApplicationEndToEnd, ClosingTheWindowWhileWatchingKeepsTheProcessAndASecondLaunchShowsItAgain) {
    ASSERT_TRUE(tree_.connected()) << "no accessibility bus";
    ASSERT_TRUE(x_.connected()) << "no X display";
    {
        // Written and flushed as the block ends, before the application starts, so it starts
        // onboarded and with a watch stored.
        QSettings settings(QString::fromStdString(profile_->settingsFile().string()), QSettings::IniFormat);
        settings.setValue(QString::fromLatin1(tarnelapp::kOnboardedKey), true);
        // A watch recorded in the application's own encoding; the time is cut to microseconds.
        const tarnelapp::WatchedInstall watched{
            "ticket_e2e",
            "Den",
            std::nullopt,
            std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()),
            std::nullopt,
            std::nullopt};
        settings.setValue(QString::fromLatin1(tarnelapp::kWatchedKey),
                          QByteArray::fromStdString(watched.encode()));
    }

    auto& application = start();
    signIn(application);
    const auto window = mainWindow(application);
    ASSERT_NE(window, 0u);
    // The window must be shown before the close is asked for, so the later check that it hid means
    // something.
    ASSERT_TRUE(x_.isOnScreen(window));

    x_.requestClose(window);
    // The window leaving the screen is the sign that the close was handled.
    ASSERT_TRUE(application.waitUntil([&] { return !x_.isOnScreen(window); }, kDeadline))
        << "the window hides";
    EXPECT_TRUE(running(application.pid())) << "the process keeps watching";

    // With no link, the second launch only asks the running instance to come forward.
    launchAgain({});
    EXPECT_TRUE(application.waitUntil([&] { return x_.isOnScreen(window); }, kDeadline))
        << "a second launch brings the window back";
    EXPECT_TRUE(running(application.pid()));
}

// Two launches start close together, the second with a link. Exactly one process must remain and
// show the wizard, for each spacing and once without a runtime folder.
TEST_F(ApplicationEndToEnd, OfTwoLaunchesAtOnceOneRemainsAndOpensTheOthersLink) {
    ASSERT_TRUE(tree_.connected()) << "no accessibility bus";
    ASSERT_TRUE(x_.connected()) << "no X display";
    {
        QSettings settings(QString::fromStdString(profile_->settingsFile().string()), QSettings::IniFormat);
        settings.setValue(QString::fromLatin1(tarnelapp::kOnboardedKey), true);
    }
    // Signed in once, so that the instance that remains opens the wizard for the link.
    {
        // The scope ends this launch before the rows run, leaving the sign-in behind for the
        // instance that remains.
        auto& first = start();
        signIn(first);
        x_.requestClose(mainWindow(first));
        const auto ended = first.finish();
        ASSERT_TRUE(ended.exited() && ended.exitCode() == 0);
    }
    // Kept so that each row can set it back and the end of the check can restore it.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtimeFolder = runtime != nullptr ? runtime : "";
    const struct {
        std::string name;
        std::chrono::milliseconds apart;
        bool withRuntime;
    } rows[] = {
        {"together", 0ms, true},
        {"30 ms apart", 30ms, true},
        {"80 ms apart", 80ms, true},
        {"no runtime folder, 10 ms apart", 10ms, false},
    };
    for (const auto& row : rows) {
        // The environment is changed here, before the row's two launches start.
        if (row.withRuntime) {
            ::setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        const std::vector<std::string> arguments{"--fixture-origin", origin_, "--fixture-ca", caFile_};
        auto withLink = arguments;
        withLink.push_back("corvane-tarnel-setup://new");
        // a carries no link and b the link; row.apart separates their starts, and it is 0 ms in
        // the first row.
        auto a = std::make_unique<ChildProcess>(APPLICATION_PROGRAM, arguments);
        std::this_thread::sleep_for(row.apart);
        auto b = std::make_unique<ChildProcess>(APPLICATION_PROGRAM, withLink);

        ChildProcess* instance = nullptr;
        ChildProcess* handedOver = nullptr;
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        // Whichever launch ends first is the one that handed over, and the other is taken as the
        // instance. While both run, the loop waits in steps of at most 100 ms until the deadline.
        while (instance == nullptr && std::chrono::steady_clock::now() < deadline) {
            if (!running(b->pid())) {
                instance = a.get();
                handedOver = b.get();
            } else if (!running(a->pid())) {
                instance = b.get();
                handedOver = a.get();
            } else {
                // Returns early when a's output ends, as it does on its way out.
                a->waitUntil([&] { return !running(a->pid()) || !running(b->pid()); }, 100ms);
            }
        }
        // Both still running at the deadline counts as a failure for this row; both are then ended
        // in the clean-up below.
        if (instance == nullptr) {
            ADD_FAILURE() << row.name << ": both launches run";
        } else {
            // The process that handed over must have exited with status 0.
            const auto ended = handedOver->finish();
            EXPECT_TRUE(ended.exited() && ended.exitCode() == 0) << row.name << ": " << ended.err;
            EXPECT_TRUE(shows(*instance, QStringLiteral("Step 1 of 3, Name")))
                << row.name << ": the instance that remains opened the other launch's link; it shows:\n"
                << tree_.visibleNames().toStdString();
            EXPECT_TRUE(running(instance->pid())) << row.name << ": one process remains";
            // With no watch stored, closing the remaining window ends that instance; the wait
            // gives it up to the deadline.
            const auto window = mainWindow(*instance);
            x_.requestClose(window);
            instance->waitUntil([&] { return !running(instance->pid()); }, kDeadline);
        }
        // Whatever still runs is sent SIGTERM, and both launches are reaped before the next row
        // starts, so no row sees an instance left from another.
        for (auto* process : {a.get(), b.get()}) {
            if (running(process->pid())) process->signal(SIGTERM);
            const auto outcome = process->finish();
            if (HasFailure())
                std::cerr << row.name << ": application " << process->pid() << " said:\n" << outcome.err;
        }
    }
    ::setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
}

// Each signal goes to a fresh launch once its sign-in panel is visible. Exit status 0 shows the
// application caught the signal and quit normally, since a process killed by the signal would not
// count as exited.
TEST_F(ApplicationEndToEnd, TerminationSignalsEndTheApplicationThroughItsQuitPath) {
    ASSERT_TRUE(tree_.connected()) << "no accessibility bus";
    for (const auto& [name, number] :
         {std::pair{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}}) {
        ChildProcess application(APPLICATION_PROGRAM, std::vector<std::string>{"--fixture-origin", origin_,
                                                                               "--fixture-ca", caFile_});
        ASSERT_TRUE(shows(application, kSignInButton)) << name;
        application.signal(number);
        const auto ended = application.finish();
        EXPECT_TRUE(ended.exited() && ended.exitCode() == 0)
            << name << ": read by the application, not its death; " << ended.err;
    }
}

// The signals a process ignores, as the kernel reports them.
std::uint64_t ignoredSignals(pid_t pid) {
    // The SigIgn line holds a hexadecimal mask, with bit n - 1 for signal n; with no such line, or
    // no file, no signal counts as ignored.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigIgn:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    }
    return 0;
}

bool ignores(pid_t pid, int signal) {
    // For example, SIGHUP, signal 1, is bit 0, and SIGTERM, signal 15, is bit 14.
    return (ignoredSignals(pid) >> (signal - 1)) & 1u;
}

TEST_F(ApplicationEndToEnd, AHangUpIgnoredByNohupDoesNotEndTheApplication) {
    ASSERT_TRUE(tree_.connected()) << "no accessibility bus";
    // nohup replaces itself with the application, so the process id followed here is the
    // application's own.
    ChildProcess application(
        "/usr/bin/nohup",
        std::vector<std::string>{APPLICATION_PROGRAM, "--fixture-origin", origin_, "--fixture-ca", caFile_});
    ASSERT_TRUE(shows(application, kSignInButton));
    // nohup leaves the hang-up ignored, and the application must keep it that way while still
    // handling SIGTERM.
    EXPECT_TRUE(ignores(application.pid(), SIGHUP)) << "the application took the hang-up nohup ignored";
    EXPECT_FALSE(ignores(application.pid(), SIGTERM));
    application.signal(SIGHUP);
    // Still showing the panel after the hang-up means the signal did not end the process.
    EXPECT_TRUE(shows(application, kSignInButton)) << "a hang-up ended the application";
    application.signal(SIGTERM);
    const auto ended = application.finish();
    EXPECT_TRUE(ended.exited() && ended.exitCode() == 0) << ended.err;
}

// What a screen reader hears of the wizard's choices: each choice card, check box, switch and picker reports
// whether it is the chosen one or on, before any click and after clicks.
TEST_F(ApplicationEndToEnd, TheWizardsChoicesReportTheirSelectedState) {
    ASSERT_TRUE(tree_.connected()) << "no accessibility bus";
    ASSERT_TRUE(x_.connected()) << "no X display";
    // Marked onboarded before the start so that no welcome sheet opens.
    QSettings(QString::fromStdString(profile_->settingsFile().string()), QSettings::IniFormat)
        .setValue(QString::fromLatin1(tarnelapp::kOnboardedKey), true);

    auto& application = start();
    signIn(application);
    launchAgain({"corvane-tarnel-setup://new"});
    ASSERT_TRUE(shows(application, QStringLiteral("Step 1 of 3, Name")));
    const auto window = mainWindow(application);
    ASSERT_NE(window, 0u);
    // Types the name "Den" and moves to the next step with Return.
    for (const char* key : {"d", "e", "n", "Return"}) ASSERT_TRUE(x_.typeKeys(window, key));
    ASSERT_TRUE(shows(application, QStringLiteral("Step 2 of 3, Network")));

    const auto cable = QStringLiteral("Network cable, Plugged into the router.");
    const auto wifi = QStringLiteral("Wi-Fi, Uses a wireless network.");
    const auto hidden = QStringLiteral("Hidden network");
    // False when the object is not visible, has no box or the click is not sent.
    const auto click = [&](const QString& name) {
        const auto object = tree_.findVisible(name);
        const auto centre = object ? tree_.centre(*object) : std::nullopt;
        return centre && x_.click(centre->first, centre->second);
    };
    // Also false when the object is not visible, so an expectation of "off" holds for a missing
    // object as well.
    const auto hasState = [&](const QString& name, const char* state) {
        const auto object = tree_.findVisible(name);
        return object && tree_.states(*object).contains(QString::fromLatin1(state));
    };
    // Each row: an action, then for each named element whether it reports the state.
    struct Expect {
        QString name;
        const char* state;
        bool on;
    };
    struct Row {
        const char* name;
        std::function<bool()> act;
        std::vector<Expect> expect;
    };
    // The rows run in order, and each starts from the state the earlier clicks left; a row's
    // action comes first, then its expectations.
    const Row rows[] = {
        {"the network step opens on the cable",
         [] { return true; },
         {{cable, "checked", true},
          {cable, "selected", true},
          {wifi, "checked", false},
          {wifi, "selected", false}}},
        {"Wi-Fi clicked",
         [&] { return click(wifi); },
         {{wifi, "checked", true},
          {wifi, "selected", true},
          {cable, "checked", false},
          {hidden, "checked", false}}},
        {"the hidden-network box clicked", [&] { return click(hidden); }, {{hidden, "checked", true}}},
        {"the cable clicked",
         [&] { return click(cable); },
         {{cable, "checked", true}, {wifi, "selected", false}}},
        {"the drive step's options opened",
         [&] {
             // Stops at the first step that fails: Continue to the drive step, then Options, which
             // must reveal the computer-type picker.
             return click(QStringLiteral("Continue")) &&
                    shows(application, QStringLiteral("Step 3 of 3, USB drive")) &&
                    click(QStringLiteral("Options")) && shows(application, QStringLiteral("Computer type"));
         },
         {{QStringLiteral("Options"), "checked", true},
          {QStringLiteral("Erase the PC's disk without asking"), "checked", true},
          {QStringLiteral("Reinstall every time the PC starts from this USB"), "checked", false},
          {QStringLiteral("Save an image file instead of writing a USB"), "checked", false}}},
        {"the repeat switch clicked",
         [&] { return click(QStringLiteral("Reinstall every time the PC starts from this USB")); },
         {{QStringLiteral("Reinstall every time the PC starts from this USB"), "checked", true}}},
    };
    // A failed action stops the check. Each expectation is polled until it holds, since a click's
    // effect may show on the bus only later, and a miss prints the whole visible tree.
    for (const auto& row : rows) {
        ASSERT_TRUE(row.act()) << row.name;
        for (const auto& expect : row.expect) {
            EXPECT_TRUE(application.waitUntil(
                [&] { return hasState(expect.name, expect.state) == expect.on; }, kDeadline))
                << row.name << ": " << expect.name.toStdString() << (expect.on ? " is " : " is not ")
                << expect.state << "\nthe window shows:\n"
                << tree_.describeApplication().toStdString();
        }
    }

    // A picker's chosen option is what a screen reader reads after the picker's own name.
    const struct {
        const char* name;
        QString picker;
        QString chosen;
    } pickers[] = {
        {"computer type", QStringLiteral("Computer type"), QStringLiteral("Intel or AMD (most PCs)")},
        {"hours", QStringLiteral("USB works for"), QStringLiteral("1 day")},
    };
    // Each picker is found by its name and the combo box role; its description must be the chosen
    // option.
    for (const auto& row : pickers) {
        std::optional<AccessibleObject> picker;
        // The wait's result is not used; the assertion on the picker that follows decides.
        application.waitUntil(
            [&] { return (picker = tree_.findVisible(row.picker, QStringLiteral("combo box"))).has_value(); },
            kDeadline);
        ASSERT_TRUE(picker) << row.name;
        EXPECT_EQ(tree_.description(*picker), row.chosen) << row.name << "\nthe window shows:\n"
                                                          << tree_.describeApplication().toStdString();
    }
}

}  // namespace
}  // namespace tarnele2e
