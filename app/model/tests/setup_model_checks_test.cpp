/*
 * Tests SetupModel's validation: blockingReason gives one sentence for the final action,
 * canContinue gates each wizard step, and checksChanged tells bindings when either may change.
 * Every test walks a table of rows. Each row takes the model from ready(), makes one change and
 * compares the outcome, with the row's name attached to any failure. In the blockingReason table,
 * a row with two faults shows which check is reported first.
 */
#include "model_fixture.h"

namespace tarnelapp {
namespace {

using testing::ModelTest;

// Builds a network row with only ssid and password set. An empty ssid or a password shorter than 8
// characters makes the row bad in the tests below.
NetworkRow row(QString ssid, QString password) {
    NetworkRow value;
    value.ssid = std::move(ssid);
    value.password = std::move(password);
    return value;
}

// The id matches the one the reinstall rows set, so a reinstall of it finds the Tarnel in the
// list. "helper_gone" is not in the list.
tarnelsetup::SetupTarnel listedTarnel() {
    tarnelsetup::SetupTarnel value;
    value.id = "helper_abc";
    value.name = "Workshop";
    return value;
}

// Fixture whose ready() sets every input that can block. A row then breaks exactly the one input
// it names.
class SetupModelChecks : public ModelTest {
  protected:
    // A model in which nothing blocks the final action.
    SetupModel& ready() {
        auto& m = start();
        // An API from the fake service's factory counts as signed in. Rows sign out by setting it
        // back to nullptr.
        m.setAPI(fakes.service->factory()("https://www.gocorvane.app", "token"));
        m.setProvisioningReady(true);
        m.setTarnelName("Den");
        // Lists the Tarnel so that the reinstall row needs no typed name.
        m.setTarnels({listedTarnel()});
        m.setSelectedDrive(tarnelsetup::USBDrive{"sdb", "SanDisk Ultra", 16'000'000'000, "USB", 7});
        return m;
    }
};

// Besides single faults, pairs of faults pin down the order of the checks. Sign-in and workspace
// come first, then the name, the network rows, the reinstall target, the own image, and last the
// drive.
TEST_F(SetupModelChecks, BlockingReasonGivesTheFirstInOrder) {
    const struct {
        const char* name;
        std::function<void(SetupModel&)> change;
        std::optional<QString> expected;
    } rows[] = {
        {"nothing blocks", [](SetupModel&) {}, std::nullopt},
        {"signed out", [](SetupModel& m) { m.setAPI(nullptr); }, QStringLiteral("Sign in to continue.")},
        {"workspace not ready, nothing else right",
         [](SetupModel& m) {
             // A workspace that is not ready reports the same sentence as signed out. It wins even
             // with the name and drive also missing.
             m.setProvisioningReady(false);
             m.setTarnelName("");
             m.setSelectedDrive(std::nullopt);
         },
         QStringLiteral("Sign in to continue.")},
        {"no name", [](SetupModel& m) { m.setTarnelName(" \t"); }, QStringLiteral("Name the Tarnel.")},
        {"no name before a bad row",
         [](SetupModel& m) {
             // Both a blank name and a row with an empty ssid are present, and the name is
             // reported.
             m.setTarnelName("");
             m.setNetworks({row("", "password1")});
         },
         QStringLiteral("Name the Tarnel.")},
        {"a 101-unit name is no blocking reason", [](SetupModel& m) { m.setTarnelName(QString(101, u'n')); },
         std::nullopt},
        {"a bad row", [](SetupModel& m) { m.setNetworks({row("Home", "short")}); },
         QStringLiteral("The password for \u201cHome\u201d must be 8 to 63 characters.")},
        {"a bad row before a missing drive",
         [](SetupModel& m) {
             // An empty ssid gives its own sentence, which comes before the missing drive.
             m.setNetworks({row("", "password1")});
             m.setSelectedDrive(std::nullopt);
         },
         QStringLiteral("Type the Wi-Fi network's name.")},
        {"reinstall of a listed Tarnel without a typed name",
         [](SetupModel& m) {
             // In reinstall mode a blank name is not a fault when the chosen id is in the Tarnel
             // list.
             m.setMode(SetupMode::reinstall);
             m.setTarnelName("");
             m.setReinstallTarnelID(QStringLiteral("helper_abc"));
         },
         std::nullopt},
        {"reinstall of an unlisted Tarnel",
         [](SetupModel& m) {
             // An id absent from the list blocks, and it is reported before the missing drive.
             m.setMode(SetupMode::reinstall);
             m.setReinstallTarnelID(QStringLiteral("helper_gone"));
             m.setSelectedDrive(std::nullopt);
         },
         QStringLiteral("Choose the Tarnel to reinstall.")},
        {"own image not chosen",
         [](SetupModel& m) {
             // Turning off the download without a local ISO blocks, ahead of the missing drive.
             m.setDownloadUbuntu(false);
             m.setSelectedDrive(std::nullopt);
         },
         QStringLiteral("Choose an Ubuntu image in Options.")},
        {"own image chosen",
         [](SetupModel& m) {
             m.setDownloadUbuntu(false);
             m.setLocalISO(std::filesystem::path("/home/me/ubuntu.iso"));
         },
         std::nullopt},
        {"no drive", [](SetupModel& m) { m.setSelectedDrive(std::nullopt); },
         QStringLiteral("Plug in a USB drive and choose it.")},
        {"no drive but saving a file",
         [](SetupModel& m) {
             // Saving an image file instead of writing removes the need for a drive.
             m.setSelectedDrive(std::nullopt);
             m.setSaveImageFileInstead(true);
         },
         std::nullopt},
    };
    for (const auto& r : rows) {
        auto& m = ready();
        r.change(m);
        EXPECT_EQ(m.blockingReason(), r.expected) << r.name;
    }
}

// Each step checks only its own inputs. The name step rejects blank, 101-unit or control-character
// names but ignores rows and sign-in. The network step accepts no rows. The drive step needs a
// drive and an idle model. Outside the wizard only busy counts. A 101-unit name fails here
// although blockingReason accepts it.
TEST_F(SetupModelChecks, CanContinueFollowsTheStep) {
    const struct {
        const char* name;
        std::optional<WizardStep> step;
        std::function<void(SetupModel&)> change;
        bool expected;
    } rows[] = {
        {"name", WizardStep::name, [](SetupModel&) {}, true},
        {"name of two spaces", WizardStep::name, [](SetupModel& m) { m.setTarnelName("  "); }, false},
        {"name of 100 units", WizardStep::name, [](SetupModel& m) { m.setTarnelName(QString(100, u'n')); },
         true},
        {"name of 101 units", WizardStep::name, [](SetupModel& m) { m.setTarnelName(QString(101, u'n')); },
         false},
        {"name with a control character", WizardStep::name,
         [](SetupModel& m) { m.setTarnelName(QStringLiteral("Den\u0001")); }, false},
        {"name step ignores the rows", WizardStep::name, [](SetupModel& m) { m.setNetworks({row("", "")}); },
         true},
        {"name step while signed out", WizardStep::name, [](SetupModel& m) { m.setAPI(nullptr); }, true},
        {"network without rows", WizardStep::network, [](SetupModel& m) { m.setTarnelName(""); }, true},
        {"network with a bad row", WizardStep::network,
         [](SetupModel& m) { m.setNetworks({row("Home", "")}); }, false},
        {"drive", WizardStep::drive, [](SetupModel&) {}, true},
        {"drive while busy", WizardStep::drive, [](SetupModel& m) { m.setBusy(true); }, false},
        {"drive without a drive", WizardStep::drive, [](SetupModel& m) { m.setSelectedDrive(std::nullopt); },
         false},
        {"outside the wizard", std::nullopt, [](SetupModel&) {}, true},
        {"outside the wizard while busy", std::nullopt, [](SetupModel& m) { m.setBusy(true); }, false},
    };
    for (const auto& r : rows) {
        auto& m = ready();
        // Sets the step before the row's change so the change applies to that step.
        m.setWizard(r.step);
        r.change(m);
        EXPECT_EQ(m.canContinue(), r.expected) << r.name;
        // ready() never sets busy, so busy is cleared here after each row.
        m.setBusy(false);
    }
}

// Bindings on canContinue and blockingReason follow every field the checks read.
TEST_F(SetupModelChecks, ChecksAreNotifiedWhenAnInputChanges) {
    // Each row changes one input that the checks read and expects at least one checksChanged
    // signal. The test uses at least one because a setter may emit more than once.
    const struct {
        const char* name;
        std::function<void(SetupModel&)> change;
    } rows[] = {
        {"wizard", [](SetupModel& m) { m.setWizard(WizardStep::network); }},
        {"mode", [](SetupModel& m) { m.setMode(SetupMode::reinstall); }},
        {"name", [](SetupModel& m) { m.setTarnelName("Shed"); }},
        {"reinstall id", [](SetupModel& m) { m.setReinstallTarnelID(QStringLiteral("helper_x")); }},
        {"tarnels", [](SetupModel& m) { m.setTarnels({}); }},
        {"networks", [](SetupModel& m) { m.setNetworks({row("Home", "password1")}); }},
        {"signed out", [](SetupModel& m) { m.setAPI(nullptr); }},
        {"workspace", [](SetupModel& m) { m.setProvisioningReady(false); }},
        {"download", [](SetupModel& m) { m.setDownloadUbuntu(false); }},
        {"own image", [](SetupModel& m) { m.setLocalISO(std::filesystem::path("/a.iso")); }},
        {"save a file", [](SetupModel& m) { m.setSaveImageFileInstead(true); }},
        {"drive", [](SetupModel& m) { m.setSelectedDrive(std::nullopt); }},
        {"busy", [](SetupModel& m) { m.setBusy(true); }},
    };
    for (const auto& r : rows) {
        auto& m = ready();
        int notified = 0;
        // Connected after ready(), so only the row's own change is counted.
        QObject::connect(&m, &SetupModel::checksChanged, [&] { ++notified; });
        r.change(m);
        EXPECT_GE(notified, 1) << r.name;
    }
    // Reads through the Qt property system, as a QML binding would. When nothing blocks,
    // blockingReason reads as an empty string.
    auto& m = ready();
    m.setTarnelName("");
    EXPECT_EQ(m.property("blockingReason").toString(), "Name the Tarnel.");
    m.setTarnelName("Den");
    EXPECT_EQ(m.property("blockingReason").toString(), "");
    EXPECT_TRUE(m.property("canContinue").toBool());
}

}  // namespace
}  // namespace tarnelapp
