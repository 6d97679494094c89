/*
 * Checks the wizard side of SetupModel over fake ports: which links open the wizard, how back and
 * continue follow the mode, and when drives and the current Wi-Fi network are read. It also covers
 * how a start resets fields and loads remembered networks, and how rows are added and filled with
 * saved passwords. Most tests run table rows through act, which settles the model after each
 * operation so the checks see finished asynchronous work. A race fixture uses a gated secret store
 * and the Wi-Fi fake's gate to hold a start or an add midway. While it is held, a reset, a
 * sign-out or a refresh that finds the target gone ends the wizard, and the test checks that
 * nothing from the held work lands.
 */
#include <functional>

#include "gated_secret_store.h"
#include "model_fixture.h"
#include "tarnelapp/user_texts.h"
#include "tarnelapp/wizard_checks.h"

namespace tarnelapp {
namespace {

using testing::ModelTest;
using testing::settle;

// Fills only the name and password, leaving every other NetworkRow field at its default.
NetworkRow row(QString ssid, QString password = {}) {
    NetworkRow value;
    value.ssid = std::move(ssid);
    value.password = std::move(password);
    return value;
}

// Keeps the names in order, so comparisons check order and count as well as content.
std::vector<QString> names(const std::vector<NetworkRow>& rows) {
    std::vector<QString> out;
    for (const auto& r : rows) out.push_back(r.ssid);
    return out;
}

class SetupModelWizard : public ModelTest {
  protected:
    // Remembers `rows` as a finished run would.
    void remember(std::vector<NetworkRow> rows) {
        auto& m = model();
        const auto memory = m.wifiMemory();
        // The lambda holds memory and m by reference. This stays valid because settle below runs
        // the save to completion before those locals go.
        m.runtime().spawn([&memory, &m, rows](TaskHandle) { return memory.save(m.runtime(), rows); });
        ASSERT_TRUE(settle(m));
    }
    // Settles the model after `operation`.
    void act(const std::function<void(SetupModel&)>& operation) {
        operation(model());
        ASSERT_TRUE(settle(model()));
    }
};

// One fresh model per row. A new link opens the name step, and a reinstall link opens the network
// step with the id. The wizard stays closed with mode new_ for a capitalised scheme, 81 characters
// after helper_, a full stop, an encoded trailing newline, a query without tarnel, or any link
// while busy. With two tarnel items the first is taken.
TEST_F(SetupModelWizard, LinksStartTheWizardOrAreIgnored) {
    const struct {
        const char* name;
        std::string link;
        bool busy;
        std::optional<WizardStep> wizard;
        SetupMode mode;
        std::optional<QString> reinstallID;
    } rows[] = {
        {"new", "corvane-tarnel-setup://new", false, WizardStep::name, SetupMode::new_, std::nullopt},
        {"scheme in capitals", "CORVANE-tarnel-setup://new", false, std::nullopt, SetupMode::new_,
         std::nullopt},
        {"reinstall", "corvane-tarnel-setup://reinstall?tarnel=helper_abc", false, WizardStep::network,
         SetupMode::reinstall, QStringLiteral("helper_abc")},
        {"81 characters after the prefix",
         "corvane-tarnel-setup://reinstall?tarnel=helper_" + std::string(81, 'a'), false, std::nullopt,
         SetupMode::new_, std::nullopt},
        {"a full stop", "corvane-tarnel-setup://reinstall?tarnel=helper_a.b", false, std::nullopt,
         SetupMode::new_, std::nullopt},
        {"a trailing newline", "corvane-tarnel-setup://reinstall?tarnel=helper_abc%0A", false, std::nullopt,
         SetupMode::new_, std::nullopt},
        {"no tarnel item", "corvane-tarnel-setup://reinstall?id=helper_abc", false, std::nullopt,
         SetupMode::new_, std::nullopt},
        {"two items", "corvane-tarnel-setup://reinstall?tarnel=helper_one&tarnel=helper_two", false,
         WizardStep::network, SetupMode::reinstall, QStringLiteral("helper_one")},
        {"new while busy", "corvane-tarnel-setup://new", true, std::nullopt, SetupMode::new_, std::nullopt},
        {"reinstall while busy", "corvane-tarnel-setup://reinstall?tarnel=helper_abc", true, std::nullopt,
         SetupMode::new_, std::nullopt},
    };
    for (const auto& r : rows) {
        auto& m = start();
        m.setBusy(r.busy);
        act([&](SetupModel& model) { model.openURL(QString::fromStdString(r.link)); });
        EXPECT_EQ(m.wizard(), r.wizard) << r.name;
        EXPECT_EQ(m.mode(), r.mode) << r.name;
        EXPECT_EQ(m.reinstallTarnelID(), r.reinstallID) << r.name;
        m.setBusy(false);
    }
}

// One model walks every row; back runs without settling and continue runs through act. New mode
// steps through name, network and drive, while reinstall begins on network, so back from there
// leaves the wizard as back from name does in new mode. Continue on drive stays there, and outside
// the wizard neither call opens it.
TEST_F(SetupModelWizard, BackAndContinueFollowTheMode) {
    using enum WizardStep;
    const struct {
        const char* name;
        SetupMode mode;
        std::optional<WizardStep> from;
        std::optional<WizardStep> back;
        std::optional<WizardStep> next;
    } rows[] = {
        {"new: name", SetupMode::new_, name, std::nullopt, network},
        {"new: network", SetupMode::new_, network, name, drive},
        {"new: drive", SetupMode::new_, drive, network, drive},
        {"new: outside", SetupMode::new_, std::nullopt, std::nullopt, std::nullopt},
        {"reinstall: network", SetupMode::reinstall, network, std::nullopt, drive},
        {"reinstall: drive", SetupMode::reinstall, drive, network, drive},
        {"reinstall: outside", SetupMode::reinstall, std::nullopt, std::nullopt, std::nullopt},
    };
    auto& m = start();
    for (const auto& r : rows) {
        m.setMode(r.mode);
        m.setWizard(r.from);
        m.back();
        EXPECT_EQ(m.wizard(), r.back) << r.name << ": back";
        m.setWizard(r.from);
        act([](SetupModel& model) { model.continueWizard(); });
        EXPECT_EQ(m.wizard(), r.next) << r.name << ": continue";
    }
}

TEST_F(SetupModelWizard, BackKeepsWhatWasTyped) {
    auto& m = start();
    act([](SetupModel& model) { model.startNew(); });
    m.setTarnelName("Den");
    m.setNetworks({row("Home", "password1")});
    // From the name step, back closes the wizard but keeps the typed name and networks.
    m.back();
    EXPECT_EQ(m.wizard(), std::nullopt);
    EXPECT_EQ(m.tarnelName(), "Den");
    EXPECT_EQ(names(m.networks()), std::vector<QString>{"Home"});
}

// The drive list is read once, on entering the drive step, and not on the steps around it.
TEST_F(SetupModelWizard, EnteringTheDriveStepRefreshesTheDrivesOnce) {
    const tarnelsetup::USBDrive stick{"sdb", "SanDisk Ultra", 16'000'000'000, "USB", 7};
    auto& m = start();
    act([](SetupModel& model) { model.startNew(); });
    const int before = fakes.drives->calls();
    fakes.drives->setDrives({stick});
    act([](SetupModel& model) { model.continueWizard(); });
    EXPECT_EQ(fakes.drives->calls(), before) << "name to network lists nothing";
    act([](SetupModel& model) { model.continueWizard(); });
    EXPECT_EQ(m.wizard(), WizardStep::drive);
    EXPECT_EQ(fakes.drives->calls(), before + 1);
    EXPECT_EQ(m.drives(), std::vector{stick});
    act([](SetupModel& model) { model.continueWizard(); });
    EXPECT_EQ(fakes.drives->calls(), before + 1)
        << "continuing on the drive step starts the run, not a listing";
    EXPECT_EQ(m.wizard(), WizardStep::drive);
}

TEST_F(SetupModelWizard, StartingResetsAndLoadsTheRememberedNetworks) {
    auto& m = start();
    // Saved to the remembered store without loading into the model, so the typed values below are
    // what the start must replace.
    remember({row("Home", "password1"), row("Cafe", "password2")});
    m.setTarnelName("Old");
    m.setErrorMessage("Something went wrong.");
    m.setNetworks({row("Typed")});
    // The start clears the name and error, replaces the typed row with the two remembered ones,
    // passwords included, and opens the network step. A later new start drops the reinstall id and
    // loads the same rows again.
    act([](SetupModel& model) { model.startReinstall("helper_abc"); });
    EXPECT_EQ(m.mode(), SetupMode::reinstall);
    EXPECT_EQ(m.wizard(), WizardStep::network);
    EXPECT_EQ(m.tarnelName(), "");
    EXPECT_EQ(m.errorMessage(), "");
    ASSERT_EQ(names(m.networks()), (std::vector<QString>{"Home", "Cafe"}));
    EXPECT_EQ(m.networks()[1].password, "password2");

    act([](SetupModel& model) { model.startNew(); });
    EXPECT_EQ(m.mode(), SetupMode::new_);
    EXPECT_EQ(m.wizard(), WizardStep::name);
    EXPECT_EQ(m.reinstallTarnelID(), std::nullopt);
    EXPECT_EQ(names(m.networks()), (std::vector<QString>{"Home", "Cafe"}));
}

TEST_F(SetupModelWizard, OfTwoQuickStartsTheLaterWins) {
    auto& m = start();
    // No settle between the calls, so both starts are pending at once; the later one decides the
    // mode and step.
    m.startReinstall("helper_abc");
    m.startNew();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.mode(), SetupMode::new_);
    EXPECT_EQ(m.wizard(), WizardStep::name);
}

// The intents that end the wizard or change its mode, each followed until it has taken effect, with the mode
// they leave after a reinstall start (a reset keeps the mode).
struct Intent {
    const char* name;
    std::function<void(SetupModel&)> act;
    // Polled until true. Reset and sign-out count as done at once, while the refresh is done only
    // when its not-available error text shows.
    std::function<bool(const SetupModel&)> done;
    SetupMode mode;
};

const std::vector<Intent>& endingIntents() {
    static const std::vector<Intent> intents{
        {"reset", [](SetupModel& m) { m.reset(); }, [](const SetupModel&) { return true; },
         SetupMode::reinstall},
        {"sign-out", [](SetupModel& m) { m.signOut(); }, [](const SetupModel&) { return true; },
         SetupMode::reinstall},
        {"a refresh that finds the reinstall target gone",
         [](SetupModel& m) { m.runtime().spawn([&m](TaskHandle) { return m.refresh(); }); },
         [](const SetupModel& m) {
             return m.errorMessage() == QString::fromUtf8(texts::kTarnelNoLongerAvailable);
         },
         SetupMode::new_},
    };
    return intents;
}

class SetupModelWizardRaces : public SetupModelWizard {
  protected:
    // Set before any start(), so the models built in these tests read Wi-Fi secrets through the
    // gated store.
    SetupModelWizardRaces() { fakes.wifiSecrets = secrets; }
    // A model signed in again (an earlier row may have signed out).
    SetupModel& startSignedIn() {
        fakes.signIn->setStored(testing::makeSession("https://www.gocorvane.app"));
        return start();
    }
    std::shared_ptr<testing::GatedSecretStore> secrets = std::make_shared<testing::GatedSecretStore>();
};

TEST_F(SetupModelWizardRaces, AnIntentWhileAStartReadsThePasswordsWins) {
    for (const auto& intent : endingIntents()) {
        auto& m = startSignedIn();
        // The remembered row is saved but not yet loaded, as the check on networks below confirms.
        remember({row("Home", "password1")});
        ASSERT_TRUE(m.signedIn()) << intent.name;
        ASSERT_TRUE(m.networks().empty()) << intent.name;
        // The keyring waits for its unlock prompt.
        secrets->readGate.close();
        const int before = secrets->readGate.arrivals();
        // The service does not list this Tarnel, so the refresh row finds it gone.
        m.startReinstall(QStringLiteral("helper_gone"));
        // Waits until the start's password read has reached the closed gate, so the intent lands
        // in the middle of the start.
        ASSERT_TRUE(testing::runUntil([&] { return secrets->readGate.arrivals() > before; })) << intent.name;
        intent.act(m);
        // Whether the intent took effect is decided while the read is still held. The gate opens
        // before any assertion, so a failing row cannot leave the read blocked for the next one.
        const bool done = testing::runUntil([&] { return intent.done(m); });
        secrets->readGate.open();
        ASSERT_TRUE(done) << intent.name;
        ASSERT_TRUE(settle(m)) << intent.name;
        EXPECT_EQ(m.wizard(), std::nullopt) << intent.name;
        EXPECT_EQ(m.mode(), intent.mode) << intent.name;
        EXPECT_EQ(m.reinstallTarnelID(), std::nullopt) << intent.name;
        EXPECT_TRUE(m.networks().empty()) << intent.name << ": no remembered password comes back";
    }
}

TEST_F(SetupModelWizardRaces, AnIntentWhileARowWaitsForTheCurrentNetworkWins) {
    for (const auto& intent : endingIntents()) {
        auto& m = startSignedIn();
        act([](SetupModel& model) { model.startReinstall(QStringLiteral("helper_gone")); });
        m.setNetworks({row("Home", "password1")});
        fakes.wifi->setCurrentNetwork("Office");
        // The current-network read is held at its gate while the add waits on it.
        fakes.wifi->currentGate().close();
        const int before = fakes.wifi->currentGate().arrivals();
        m.addNetwork();
        ASSERT_TRUE(testing::runUntil([&] { return fakes.wifi->currentGate().arrivals() > before; }))
            << intent.name;
        intent.act(m);
        const bool done = testing::runUntil([&] { return intent.done(m); });
        // The rows are captured before the gate opens, so any row appearing after the held read
        // finishes shows the add outlived the intent.
        const auto rows = names(m.networks());
        fakes.wifi->currentGate().open();
        ASSERT_TRUE(done) << intent.name;
        ASSERT_TRUE(settle(m)) << intent.name;
        EXPECT_EQ(names(m.networks()), rows) << intent.name << ": no row is added afterwards";
        EXPECT_EQ(m.wizard(), std::nullopt) << intent.name;
    }
}

// One model runs all rows. The current network is added by name only if no row has that exact
// name. An empty row is added when there is no current network or it is already listed, a name
// differing only in case counts as new, and at eight rows nothing is added.
TEST_F(SetupModelWizard, AddNetworkUsesTheCurrentNetworkOnce) {
    const struct {
        const char* name;
        std::vector<QString> listed;
        std::optional<std::string> current;
        std::vector<QString> expected;
    } rows[] = {
        {"current network", {}, "Home", {"Home"}},
        {"no current network", {"Home"}, std::nullopt, {"Home", ""}},
        {"current network already listed", {"Home"}, "Home", {"Home", ""}},
        {"listed in other letter case", {"home"}, "Home", {"home", "Home"}},
        {"eight rows",
         {"1", "2", "3", "4", "5", "6", "7", "8"},
         "Home",
         {"1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    auto& m = start();
    for (const auto& r : rows) {
        std::vector<NetworkRow> listed;
        for (const auto& name : r.listed) listed.push_back(row(name));
        m.setNetworks(listed);
        fakes.wifi->setCurrentNetwork(r.current);
        act([](SetupModel& model) { model.addNetwork(); });
        EXPECT_EQ(names(m.networks()), r.expected) << r.name;
        const auto& added = m.networks().back();
        // Defaults are checked only where a row was added; in the eight-row case back() is an
        // existing row.
        if (r.expected.size() > r.listed.size()) {
            EXPECT_EQ(added.password, "") << r.name;
            EXPECT_FALSE(added.hidden) << r.name;
            EXPECT_EQ(added.priority, 0) << r.name;
            EXPECT_FALSE(added.wpa3) << r.name;
        }
    }
}

// Rows run in order on one model and build on each other. The name step reads nothing, and
// continuing to the network step reads Home. On the drive step the change to Office is not read,
// so Home stays, and back re-reads Office. With Wi-Fi off an added row clears the value, and a
// reinstall start on the network step reads Loft.
TEST_F(SetupModelWizard, CurrentWiFiNetworkIsReadWhenTheNetworkStepShows) {
    const struct {
        const char* name;
        std::optional<std::string> current;
        std::function<void(SetupModel&)> operation;
        std::optional<QString> expected;
    } rows[] = {
        {"the name step reads nothing", "Home", [](SetupModel& m) { m.startNew(); }, std::nullopt},
        {"continuing to the network step", "Home", [](SetupModel& m) { m.continueWizard(); },
         QStringLiteral("Home")},
        {"the network changed on the drive step", "Office", [](SetupModel& m) { m.continueWizard(); },
         QStringLiteral("Home")},
        {"back to the network step", "Office", [](SetupModel& m) { m.back(); }, QStringLiteral("Office")},
        {"Wi-Fi off, a row added", std::nullopt, [](SetupModel& m) { m.addNetwork(); }, std::nullopt},
        {"a reinstall starts on the network step", "Loft",
         [](SetupModel& m) { m.startReinstall("helper_abc"); }, QStringLiteral("Loft")},
    };
    auto& m = start();
    for (const auto& r : rows) {
        fakes.wifi->setCurrentNetwork(r.current);
        act(r.operation);
        EXPECT_EQ(m.currentWiFiNetwork(), r.expected) << r.name;
        // The variant form is empty when there is no current network and holds the name otherwise.
        EXPECT_EQ(m.currentWiFiNetworkValue(), r.expected ? QVariant(*r.expected) : QVariant()) << r.name;
    }
}

// Joining another network while the step is open changes which row offers this computer's password.
TEST_F(SetupModelWizard, CurrentWiFiNetworkIsReadAgainWhileTheNetworkStepShows) {
    const auto editFirstRow = [](SetupModel& m) {
        auto rows = m.networks();
        rows.front().hidden = !rows.front().hidden;
        m.setNetworks(std::move(rows));
    };
    // The last three rows start from the empty value left by the change of connection, so never
    // seeing Den proves nothing was read on the drive step.
    const struct {
        const char* name;
        std::optional<std::string> current;
        std::function<void(SetupModel&)> operation;
        std::optional<QString> expected;
    } rows[] = {
        {"the network step shows", "Home", [](SetupModel& m) { m.continueWizard(); }, QStringLiteral("Home")},
        {"a row changed", "Office", editFirstRow, QStringLiteral("Office")},
        {"the application became active", "Loft", [](SetupModel& m) { m.appDidBecomeActive(); },
         QStringLiteral("Loft")},
        {"the system's active connection changed", std::nullopt,
         [](SetupModel& m) { m.currentWiFiNetworkMayHaveChanged(); }, std::nullopt},
        {"on the drive step nothing is read", "Den", [](SetupModel& m) { m.continueWizard(); }, std::nullopt},
        {"nor when active there", "Den", [](SetupModel& m) { m.appDidBecomeActive(); }, std::nullopt},
        {"nor on a change of connection there", "Den",
         [](SetupModel& m) { m.currentWiFiNetworkMayHaveChanged(); }, std::nullopt},
    };
    auto& m = start();
    act([](SetupModel& model) { model.startNew(); });
    m.setNetworks({row("Home")});
    for (const auto& r : rows) {
        fakes.wifi->setCurrentNetwork(r.current);
        act(r.operation);
        EXPECT_EQ(m.currentWiFiNetwork(), r.expected) << r.name;
    }
}

TEST_F(SetupModelWizard, QuickAddsStopAtEightRows) {
    auto& m = start();
    // Seven rows and two adds issued before settling, so both are pending at once, yet only one
    // row is added.
    m.setNetworks({row("1"), row("2"), row("3"), row("4"), row("5"), row("6"), row("7")});
    m.addNetwork();
    m.addNetwork();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.networks().size(), kMaxNetworkRows);
}

TEST_F(SetupModelWizard, FillPasswordFromMacFillsOnlyAKnownNetworkOfAListedRow) {
    fakes.wifi->setSavedPassword("Home", "from-this-computer");
    auto& m = start();
    m.setNetworks({row("Home", "typed"), row("Cafe", "typed"), row("", "typed")});
    const auto home = m.networks()[0].id;
    const auto cafe = m.networks()[1].id;
    const auto unnamed = m.networks()[2].id;

    // The id is passed here as a string and elsewhere as a QUuid; both forms reach the intended
    // row.
    act([&](SetupModel& model) { model.fillPasswordFromMac(home.toString()); });
    EXPECT_EQ(m.networks()[0].password, "from-this-computer");
    act([&](SetupModel& model) { model.fillPasswordFromMac(cafe); });
    EXPECT_EQ(m.networks()[1].password, "typed") << "nothing saved: nothing changes";
    const int lookups = fakes.wifi->passwordLookups();
    act([&](SetupModel& model) { model.fillPasswordFromMac(unnamed); });
    EXPECT_EQ(fakes.wifi->passwordLookups(), lookups) << "an empty name asks nobody";
    // An id that matches no row changes nothing and leaves no error text.
    act([&](SetupModel& model) { model.fillPasswordFromMac(QUuid::createUuid()); });
    EXPECT_EQ(m.networks().size(), 3u);
    EXPECT_EQ(m.errorMessage(), "");
}

TEST_F(SetupModelWizard, FillPasswordFromMacSkipsARowRenamedMeanwhile) {
    fakes.wifi->setSavedPassword("Home", "from-this-computer");
    auto& m = start();
    m.setNetworks({row("Home", "typed")});
    // The fill is started but not settled, and the row is renamed before it finishes; the saved
    // password must not land on the renamed row.
    m.fillPasswordFromMac(m.networks()[0].id);
    auto renamed = m.networks();
    renamed[0].ssid = "Cafe";
    m.setNetworks(renamed);
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.networks()[0].password, "typed");
}

TEST_F(SetupModelWizard, ChooseUbuntuImageTakesAConfirmedChoice) {
    const struct {
        const char* name;
        bool confirmed;
        const char* file;  // nullptr: none
        bool downloadUbuntu;
    } rows[] = {
        {"cancelled", false, nullptr, true},
        {"a file", true, "/home/me/ubuntu.iso", false},
        {"confirmed without a file", true, nullptr, false},
    };
    // A confirmed choice sets the file and turns the Ubuntu download off, even when no file came
    // back. A cancelled one keeps the download on. Every row asks the picker for iso files.
    for (const auto& r : rows) {
        auto& m = start();
        const auto file = r.file ? std::optional<std::filesystem::path>(r.file) : std::nullopt;
        fakes.filePicker->next = OpenPanelChoice{r.confirmed, file};
        m.chooseUbuntuImage();
        EXPECT_EQ(m.localISO(), file) << r.name;
        EXPECT_EQ(m.downloadUbuntu(), r.downloadUbuntu) << r.name;
        EXPECT_EQ(fakes.filePicker->extensions.back(), "iso") << r.name;
    }
}

}  // namespace
}  // namespace tarnelapp
