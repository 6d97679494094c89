/*
 * Checks the setup model's state over the fakes: its defaults, that fields are published as
 * notified properties, how the watched install is restored from and stored to settings, and
 * derived values such as targetName, watchIsOverdue and tarnelsWebURL. It also covers what reset
 * clears and keeps, how drive refreshes keep or drop the selection and which of two overlapping
 * refreshes wins, change notification, and the QML forms of fields. The small helpers build
 * Tarnels, drives and watched installs with fixed values, so each table row states only what
 * differs.
 */
#include <QMetaProperty>

#include "model_fixture.h"

namespace tarnelapp {
namespace {

using namespace std::chrono_literals;
using testing::ModelTest;
using testing::runUntil;
using testing::settle;
using testing::testNow;

// The optional ticket id links a Tarnel to a watched install: "ticket_abc" matches what watchedAt
// uses, which makes that Tarnel the watched one in the overdue and web URL tests.
tarnelsetup::SetupTarnel tarnel(std::string id, std::string name,
                                std::optional<std::string> ticket = std::nullopt) {
    tarnelsetup::SetupTarnel value;
    value.id = std::move(id);
    value.name = std::move(name);
    value.ticketId = std::move(ticket);
    return value;
}

// Defaults to 16 GB and media id 7 with a fixed name and bus; rows override bytes or media to make
// a drive that differs in only one field.
tarnelsetup::USBDrive drive(std::string id, std::int64_t bytes = 16'000'000'000, std::uint64_t media = 7) {
    return {std::move(id), "SanDisk Ultra", bytes, "USB", media};
}

// A watched install for ticket "ticket_abc" named "Den"; only its start time varies between rows.
WatchedInstall watchedAt(tarnelsetup::Timestamp startedAt) {
    return WatchedInstall{"ticket_abc", "Den", std::nullopt, startedAt, std::nullopt, true};
}

// The form the model keeps under kWatchedKey: the encoded bytes as a QByteArray.
QVariant stored(const WatchedInstall& value) {
    return QByteArray::fromStdString(value.encode());
}

class SetupModelState : public ModelTest {};

TEST_F(SetupModelState, StartsWithTheDefaults) {
    auto& m = start();
    EXPECT_EQ(m.mode(), SetupMode::new_);
    EXPECT_EQ(m.wizard(), std::nullopt);
    EXPECT_EQ(m.editHours(), 24);
    EXPECT_TRUE(m.automaticInstallArmed());
    EXPECT_FALSE(m.repeatOnInstallerBoot());
    // The default image is the first catalog entry.
    EXPECT_EQ(m.imageID().toStdString(), tarnelsetup::UbuntuImage::catalog().front().id);
    EXPECT_TRUE(m.downloadUbuntu());
    EXPECT_EQ(m.activationHours(), 24);
    // These are the allowed hours before any service refresh replaces them.
    EXPECT_EQ(m.allowedHours(), (std::vector<std::int64_t>{1, 24, 72, 168}));
    EXPECT_EQ(m.workspaceName(), "");
    EXPECT_FALSE(m.busy());
    EXPECT_EQ(m.errorMessage(), "");
    EXPECT_EQ(m.watched(), std::nullopt);
    EXPECT_TRUE(m.showWelcome());
    EXPECT_FALSE(m.showWhatsNew());
    EXPECT_EQ(m.workingRoot(), fakes.ports().workingRoot);
    EXPECT_EQ(m.accountGeneration(), 0);
    EXPECT_FALSE(m.signedIn());
    EXPECT_FALSE(m.cancellation()->isCancelled());
    // Constructing a model that is not signed in makes no service call at all.
    EXPECT_TRUE(fakes.service->calls().empty());
}

TEST_F(SetupModelState, WelcomeIsShownUntilOnboarded) {
    // The onboarded flag alone turns the welcome off.
    fakes.settings->setValue(kOnboardedKey, true);
    EXPECT_FALSE(start().showWelcome());
}

// Every published field is a notified property, so bindings follow it.
TEST_F(SetupModelState, PublishesEveryFieldAsANotifiedProperty) {
    const std::vector<const char*> names{"mode",
                                         "wizard",
                                         "tarnelUSBs",
                                         "editingUSB",
                                         "editName",
                                         "editHours",
                                         "editNetworks",
                                         "editSaved",
                                         "watchedReadyAt",
                                         "tarnelName",
                                         "reinstallTarnelID",
                                         "tarnels",
                                         "drives",
                                         "selectedDrive",
                                         "saveImageFileInstead",
                                         "showOptions",
                                         "automaticInstallArmed",
                                         "repeatOnInstallerBoot",
                                         "imageID",
                                         "downloadUbuntu",
                                         "localISO",
                                         "networks",
                                         "activationHours",
                                         "allowedHours",
                                         "workspaceName",
                                         "tickets",
                                         "provisioningReady",
                                         "busy",
                                         "steps",
                                         "errorMessage",
                                         "result",
                                         "ubuntuDownloadBytes",
                                         "ubuntuDownloadRemoved",
                                         "writeResult",
                                         "watched",
                                         "showWelcome",
                                         "showWhatsNew",
                                         "signedIn"};
    // Checks through Qt's meta-object that each name is a property with a notify signal; a
    // property without one would not update bindings.
    const auto* meta = &SetupModel::staticMetaObject;
    for (const auto* name : names) {
        const auto index = meta->indexOfProperty(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_TRUE(meta->property(index).hasNotifySignal()) << name;
    }
}

TEST_F(SetupModelState, RestoresAWatchedInstallOnlyWithinSevenDays) {
    struct Row {
        std::string name;
        QVariant stored;
        std::optional<WatchedInstall> restored;
        QVariant storedAfterwards;
    };
    // Seven days is 604800 s, so "recent" is one second inside the limit and "old" lies exactly on
    // it; the boundary itself is too old.
    const auto recent = watchedAt(testNow() - 604799s);
    const auto old = watchedAt(testNow() - 604800s);
    const auto future = watchedAt(testNow() + 1h);
    // Only a start time in the future is rewritten, clamped to now. A dropped value, whether too
    // old or undecodable, keeps its stored bytes.
    const std::vector<Row> rows{
        {"started 604799 s ago", stored(recent), recent, stored(recent)},
        {"started 604800 s ago: dropped, data left", stored(old), std::nullopt, stored(old)},
        {"started an hour ahead: taken as now", stored(future), watchedAt(testNow()),
         stored(watchedAt(testNow()))},
        {"undecodable: dropped, data left", QByteArray("{\"ticketID\":1}"), std::nullopt,
         QByteArray("{\"ticketID\":1}")},
        {"nothing stored", QVariant(), std::nullopt, QVariant()},
    };
    for (const auto& row : rows) {
        // Settings are cleared for each row, so one row's stored value does not carry into the
        // next.
        fakes.settings->values.clear();
        if (row.stored.isValid()) fakes.settings->setValue(kWatchedKey, row.stored);
        auto& m = start();
        EXPECT_EQ(m.watched(), row.restored) << row.name;
        EXPECT_EQ(fakes.settings->value(kWatchedKey), row.storedAfterwards) << row.name;
    }
}

TEST_F(SetupModelState, StoresEveryAssignmentOfWatched) {
    auto& m = start();
    int notified = 0;
    QObject::connect(&m, &SetupModel::watchedChanged, [&] { ++notified; });
    const auto value = watchedAt(testNow());
    m.setWatched(value);
    EXPECT_EQ(fakes.settings->value(kWatchedKey), stored(value));
    fakes.settings->values.clear();
    m.setWatched(value);
    // Each assignment writes settings again, even when the value is equal.
    EXPECT_EQ(fakes.settings->value(kWatchedKey), stored(value)) << "stored again although unchanged";
    m.setWatched(std::nullopt);
    EXPECT_FALSE(fakes.settings->values.contains(kWatchedKey)) << "no value removes the key, never a null";
    // Two notifications: the first assignment and the clearing; the equal second assignment stores
    // the value but does not notify.
    EXPECT_EQ(notified, 2);
}

TEST_F(SetupModelState, TargetNameTrimsSpacesAndTabsButNotNewlines) {
    struct Row {
        std::string name;
        SetupMode mode;
        QString tarnelName;
        std::optional<QString> reinstallID;
        QString expected;
    };
    // Trimming strips Unicode spaces, such as no-break and ideographic spaces, but keeps a
    // newline. In reinstall mode the typed name is ignored: the name comes from the listed Tarnel
    // with the chosen id, and is empty if there is none.
    const std::vector<Row> rows{
        {"spaces and a trailing tab", SetupMode::new_, "  Den\t", std::nullopt, "Den"},
        {"no-break and ideographic spaces", SetupMode::new_, u"\u00a0Den\u3000"_qs, std::nullopt, "Den"},
        {"a trailing newline stays", SetupMode::new_, "Den\n", std::nullopt, "Den\n"},
        {"inner spaces stay", SetupMode::new_, " Big Den ", std::nullopt, "Big Den"},
        {"reinstall: the listed Tarnel's name", SetupMode::reinstall, "typed", "tarnel_1", "Workshop"},
        {"reinstall: an unlisted Tarnel gives nothing", SetupMode::reinstall, "typed", "tarnel_9", ""},
        {"reinstall: no Tarnel chosen", SetupMode::reinstall, "typed", std::nullopt, ""},
    };
    auto& m = start();
    // Only "tarnel_1" is listed, so reinstall rows choosing "tarnel_9" or nothing give an empty
    // name.
    m.setTarnels({tarnel("tarnel_1", "Workshop")});
    for (const auto& row : rows) {
        m.setMode(row.mode);
        m.setTarnelName(row.tarnelName);
        m.setReinstallTarnelID(row.reinstallID);
        EXPECT_EQ(m.targetName(), row.expected) << row.name;
    }
}

TEST_F(SetupModelState, WatchIsOverdueOnlyAfterTwentyMinutesWithoutTheTarnel) {
    struct Row {
        std::string name;
        std::chrono::microseconds sinceStart;
        bool listed;
        bool overdue;
    };
    // 1200 s is twenty minutes and the limit is exclusive: exactly 1200 s is not overdue, but 1 µs
    // more is. Once the Tarnel carrying the watched ticket is listed, the watch is never overdue,
    // however long ago it started.
    const std::vector<Row> rows{
        {"exactly 1200 s", 1200s, false, false},
        {"just after 1200 s", 1200s + 1us, false, true},
        {"listed", 5000s, true, false},
    };
    auto& m = start();
    for (const auto& row : rows) {
        m.setWatched(watchedAt(testNow() - row.sinceStart));
        m.setTarnels(row.listed ? std::vector{tarnel("tarnel_1", "Den", "ticket_abc")}
                                : std::vector<tarnelsetup::SetupTarnel>{});
        EXPECT_EQ(m.watchIsOverdue(), row.overdue) << row.name;
    }
    m.setWatched(std::nullopt);
    EXPECT_FALSE(m.watchIsOverdue()) << "nothing watched";
}

TEST_F(SetupModelState, TarnelsWebURLStaysOnTheServicesOwnOrigins) {
    struct Row {
        std::string name;
        std::optional<std::string> apiOrigin;
        bool watchedListed;
        QString expected;
    };
    // The API origin is used only if its host is the service domain, a subdomain of it, or the
    // loopback address. A host that merely ends with the same letters ("evilgocorvane.app") falls
    // back to the default www origin. The watched Tarnel's id is appended only when a listed
    // Tarnel carries the watched ticket.
    const std::vector<Row> rows{
        {"signed out", std::nullopt, false, "https://www.gocorvane.app/workspace/tarnels"},
        {"a subdomain of the service", "https://eu.gocorvane.app", false,
         "https://eu.gocorvane.app/workspace/tarnels"},
        {"the bare domain", "https://gocorvane.app", false, "https://gocorvane.app/workspace/tarnels"},
        {"the loopback address", "https://127.0.0.1:8443", false, "https://127.0.0.1:8443/workspace/tarnels"},
        {"an unrelated host", "https://evilgocorvane.app", false,
         "https://www.gocorvane.app/workspace/tarnels"},
        {"with the watched Tarnel", "https://eu.gocorvane.app", true,
         "https://eu.gocorvane.app/workspace/tarnels/tarnel_1"},
    };
    auto& m = start();
    // The watched install is set once for all rows; rows differ only in the API and in whether the
    // matching Tarnel is listed.
    m.setWatched(watchedAt(testNow()));
    for (const auto& row : rows) {
        m.setAPI(row.apiOrigin ? fakes.service->factory()(*row.apiOrigin, "t") : nullptr);
        m.setTarnels(row.watchedListed ? std::vector{tarnel("tarnel_1", "Den", "ticket_abc")}
                                       : std::vector<tarnelsetup::SetupTarnel>{});
        EXPECT_EQ(m.tarnelsWebURL(), row.expected) << row.name;
    }
    m.setAPI(nullptr);
    m.setWatched(std::nullopt);
}

TEST_F(SetupModelState, TarnelsWebURLOfATwoLabelServiceHostAdmitsOnlyItsSubdomains) {
    // With a two-label service host, a subdomain is accepted, while an unrelated host falls back
    // to the service origin itself.
    fakes.serviceOrigin = "https://gocorvane.app";
    auto& m = start();
    const std::vector<std::pair<std::string, QString>> rows{
        {"https://eu.gocorvane.app", "https://eu.gocorvane.app/workspace/tarnels"},
        {"https://other.app", "https://gocorvane.app/workspace/tarnels"},
    };
    for (const auto& [origin, expected] : rows) {
        m.setAPI(fakes.service->factory()(origin, "t"));
        EXPECT_EQ(m.tarnelsWebURL(), expected) << origin;
    }
    m.setAPI(nullptr);
}

TEST_F(SetupModelState, ResetCleansTheWizardAndKeepsTheRest) {
    auto& m = start();
    fakes.drives->setDrives({drive("sdb")});
    const NetworkRow row{QUuid::createUuid(), "Home", "secret-pass", false, 0, false};
    m.setNetworks({row});
    m.setSaveImageFileInstead(true);
    m.setActivationHours(72);
    m.setEditName("Kept");
    m.setMode(SetupMode::reinstall);
    m.setUbuntuDownloadRemoved(true);
    m.setWatched(watchedAt(testNow()));
    m.setSteps({WorkStep{"download", "Download", StepState::running, 0.5}});
    m.setErrorMessage("Old error.");
    m.setTarnelName("Den");
    m.setReinstallTarnelID(QString("tarnel_1"));
    m.setSelectedDrive(drive("sdb"));
    m.setWatchedReadyAt(testNow());
    m.setWizard(WizardStep::drive);
    // Kept so the test can check that reset cancels this token but does not swap it.
    const auto cancellation = m.cancellation();

    m.reset();

    // Reset clears run and wizard state, including the stored watched key, and keeps the user's
    // choices: networks, image-file mode, activation hours, the edit name and the mode.
    EXPECT_TRUE(cancellation->isCancelled());
    EXPECT_EQ(m.cancellation(), cancellation) << "replaced only by the next run";
    EXPECT_FALSE(m.ubuntuDownloadRemoved());
    EXPECT_EQ(m.watched(), std::nullopt);
    EXPECT_FALSE(fakes.settings->values.contains(kWatchedKey));
    EXPECT_TRUE(m.steps().empty());
    EXPECT_EQ(m.errorMessage(), "");
    EXPECT_EQ(m.tarnelName(), "");
    EXPECT_EQ(m.reinstallTarnelID(), std::nullopt);
    EXPECT_EQ(m.selectedDrive(), std::nullopt);
    EXPECT_EQ(m.watchedReadyAt(), std::nullopt);
    EXPECT_EQ(m.wizard(), std::nullopt);
    EXPECT_EQ(m.networks().size(), 1u);
    EXPECT_EQ(m.networks().front().ssid, "Home");
    EXPECT_TRUE(m.saveImageFileInstead());
    EXPECT_EQ(m.activationHours(), 72);
    EXPECT_EQ(m.editName(), "Kept");
    EXPECT_EQ(m.mode(), SetupMode::reinstall);
    // The drive refresh that reset starts runs asynchronously, so settle first.
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.drives(), std::vector{drive("sdb")}) << "reset refreshes the drive list";
}

TEST_F(SetupModelState, RefreshKeepsTheSelectionOnlyForTheSameDrive) {
    struct Row {
        std::string name;
        std::vector<tarnelsetup::USBDrive> listed;
        bool fails;
        bool kept;
    };
    const auto chosen = drive("sdb");
    auto renamed = chosen;
    renamed.name = "Other";
    auto otherBus = chosen;
    otherBus.bus = "External";
    // The selection survives only if a drive equal in every field (id, name, size, bus and media
    // id) is listed again. A failed read leaves the list empty and drops the selection.
    const std::vector<Row> rows{
        {"listed unchanged", {drive("sda"), chosen}, false, true},
        {"gone", {drive("sdc")}, false, false},
        {"another size", {drive("sdb", 32'000'000'000)}, false, false},
        {"another media id", {drive("sdb", chosen.bytes, 8)}, false, false},
        {"another name", {renamed}, false, false},
        {"another bus", {otherBus}, false, false},
        {"the list cannot be read", {chosen}, true, false},
    };
    auto& m = start();
    for (const auto& row : rows) {
        // Each queued entry answers one refresh with its list, a failure flag and an optional gate
        // that holds it back.
        fakes.drives->setDrives({});
        fakes.drives->queue({row.listed, row.fails, nullptr});
        m.setSelectedDrive(chosen);
        auto refresh = m.refreshDrives();
        ASSERT_TRUE(settle(m)) << row.name;
        EXPECT_EQ(m.drives(), row.fails ? std::vector<tarnelsetup::USBDrive>{} : row.listed) << row.name;
        EXPECT_EQ(m.selectedDrive().has_value(), row.kept) << row.name;
    }
}

TEST_F(SetupModelState, OverlappingDriveRefreshesLastToFinishWins) {
    auto& m = start();
    // The first refresh waits on this closed gate while the second finishes with "sdb". When the
    // gate opens, the first finishes with "sda" and replaces it, so the last refresh to finish
    // wins, not the last one started.
    auto held = std::make_shared<testing::Gate>();
    held->close();
    fakes.drives->setDrives({});
    fakes.drives->queue({{drive("sda")}, false, held});
    fakes.drives->queue({{drive("sdb")}, false, nullptr});
    tarnelsetup::TarnelUSB stick;
    stick.volume = "/media/user/CORVANE";
    fakes.installerUSBs->setSticks({stick});
    auto first = m.refreshDrives();
    auto second = m.refreshDrives();
    ASSERT_TRUE(runUntil([&] { return m.drives() == std::vector{drive("sdb")}; }));
    held->open();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.drives(), std::vector{drive("sda")});
    // The same refresh also publishes the installer sticks.
    EXPECT_EQ(m.tarnelUSBs(), std::vector{stick});
}

TEST_F(SetupModelState, NotifiesOncePerChangeAndNotForAnEqualValue) {
    auto& m = start();
    int tarnelName = 0;
    int networks = 0;
    QObject::connect(&m, &SetupModel::tarnelNameChanged, [&] { ++tarnelName; });
    QObject::connect(&m, &SetupModel::networksChanged, [&] { ++networks; });
    m.setTarnelName("Den");
    m.setTarnelName("Den");
    // setProperty goes through the same setter, so it notifies too.
    m.setProperty("tarnelName", "Loft");
    EXPECT_EQ(tarnelName, 2);
    EXPECT_EQ(m.tarnelName(), "Loft");
    auto row = NetworkRow{};
    // The second assignment keeps the row's id and changes only the SSID, and it still notifies,
    // giving two changes.
    m.setNetworks({row});
    row.ssid = "Edited";
    m.setNetworks({row});
    EXPECT_EQ(networks, 2) << "rows compare by id, so every assignment notifies";
}

TEST_F(SetupModelState, QmlFormsOfTheFields) {
    auto& m = start();
    // Mode accepts its name as a string. An unknown name leaves the mode as it was.
    m.setProperty("mode", "reinstall");
    EXPECT_EQ(m.mode(), SetupMode::reinstall);
    m.setProperty("mode", "bogus");
    EXPECT_EQ(m.mode(), SetupMode::reinstall);
    // Wizard takes a raw integer: 2 maps to the drive step, and a value outside 0 to 2 gives no
    // step.
    m.setProperty("wizard", 2);
    EXPECT_EQ(m.wizard(), WizardStep::drive);
    m.setProperty("wizard", 3);
    EXPECT_EQ(m.wizard(), std::nullopt) << "a raw value outside 0...2 gives no step";
    m.setSelectedDrive(drive("sdb"));
    // Structured values are exposed to QML as maps keyed by field name, and watched becomes null
    // when none is set.
    EXPECT_EQ(m.property("selectedDrive").toMap().value("mediaID").toULongLong(), 7u);
    m.setWatched(watchedAt(testNow()));
    EXPECT_EQ(m.property("watched").toMap().value("ticketID").toString(), "ticket_abc");
    m.setWatched(std::nullopt);
    EXPECT_TRUE(m.property("watched").isNull());
}

}  // namespace
}  // namespace tarnelapp
