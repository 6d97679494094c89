/*
 * Tests the watch page texts: the four install rows built from the watched install and the listed
 * Tarnel, the write time in minutes, titles and step texts, and when the banner and the installer
 * button show. It also tests how names from USB firmware or stored settings become single-line.
 * Helpers build a watched install, with or without a USB write, and a listed Tarnel last seen two
 * minutes before kNow.
 */
#include "tarnelsetupui/watch_texts.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace tarnelsetup::ui {
namespace {

using corvanedesign::CVStatus;

// A fixed now in UTC keeps the "Last seen" texts independent of the machine's clock and time zone.
const QDateTime kNow(QDate(2026, 12, 15), QTime(12, 0, 0), QTimeZone::utc());

// With no writeSeconds there is no USB write, which these tests treat as an installer image saved
// to a file.
tarnelapp::WatchedInstall watched(std::optional<std::int64_t> writeSeconds, bool ejected = true) {
    tarnelapp::WatchedInstall install;
    install.ticketID = "ticket_1";
    install.tarnelName = "Den PC";
    if (writeSeconds) {
        tarnelsetup::USBWriteResult write;
        write.drive = "SanDisk Cruzer Media";
        write.ejected = ejected;
        write.elapsedSeconds = *writeSeconds;
        install.usbWrite = write;
    }
    return install;
}

tarnelsetup::SetupTarnel listed(bool online) {
    tarnelsetup::SetupTarnel tarnel;
    tarnel.id = "t1";
    tarnel.name = "Den PC";
    tarnel.online = online;
    tarnel.lastSeenAt = "2026-12-15T11:58:00Z";
    tarnel.runtimeReady = true;
    return tarnel;
}

// Flattens a row to "<status number> running|still <title> | <detail>", with "(none)" for a
// missing detail, so a whole row compares as one string.
std::string describe(const InstallRow& row) {
    return std::to_string(int(row.status)) + (row.running ? " running " : " still ") +
           row.title.toStdString() + " | " + row.detail.value_or(QStringLiteral("(none)")).toStdString();
}

TEST(WatchTexts, InstallRowsFollowTheWriteAndTheListedTarnel) {
    auto pending = listed(true);
    pending.setupPending = 2;
    pending.runtimeReady = false;
    auto offlinePending = pending;
    offlinePending.online = false;
    auto unavailable = listed(true);
    unavailable.modelRuntimeState = "unavailable";
    auto failed = listed(true);
    failed.modelRuntimeState = "error";
    failed.error = "Disk full";

    struct Row {
        const char* name;
        std::optional<tarnelapp::WatchedInstall> watched;
        std::optional<tarnelsetup::SetupTarnel> tarnel;
        std::vector<std::string> expected;
    };
    // An unlisted Tarnel leaves the install row running and the later rows idle. Once it is listed
    // and ready, every row is working. Offline makes the connection row idle with the last-seen
    // time and stops the tools row from running.
    const Row rows[] = {
        {"59 s write, not listed",
         watched(59),
         std::nullopt,
         {"2 still USB written and checked | SanDisk Cruzer Media · 1 min",
          "2 running Installing | Waiting for it to reach Corvane", "3 still Connected to Corvane | (none)",
          "3 still Tarnel tools set up | (none)"}},
        {"179 s write, ready",
         watched(179),
         listed(true),
         {"2 still USB written and checked | SanDisk Cruzer Media · 2 min", "2 still Installed | (none)",
          "2 still Connected to Corvane | Online", "2 still Tarnel tools set up | (none)"}},
        {"saved image",
         watched(std::nullopt),
         std::nullopt,
         {"2 still Installer saved | (none)", "2 running Installing | Waiting for it to reach Corvane",
          "3 still Connected to Corvane | (none)", "3 still Tarnel tools set up | (none)"}},
        {"tools still setting up",
         watched(600),
         pending,
         {"2 still USB written and checked | SanDisk Cruzer Media · 10 min", "2 still Installed | (none)",
          "2 still Connected to Corvane | Online",
          "2 running Setting up tools | This can take a few minutes"}},
        {"offline is not running",
         watched(600),
         offlinePending,
         {"2 still USB written and checked | SanDisk Cruzer Media · 10 min", "2 still Installed | (none)",
          "3 still Connected to Corvane | Last seen 2 minutes ago",
          "2 still Setting up tools | This can take a few minutes"}},
        {"runtime unavailable",
         watched(600),
         unavailable,
         {"2 still USB written and checked | SanDisk Cruzer Media · 10 min", "2 still Installed | (none)",
          "2 still Connected to Corvane | Online",
          "0 still Model runtime unavailable | Check the Tarnel in Corvane."}},
        {"error shown verbatim",
         watched(600),
         failed,
         {"2 still USB written and checked | SanDisk Cruzer Media · 10 min", "2 still Installed | (none)",
          "2 still Connected to Corvane | Online", "0 still Model runtime unavailable | Disk full"}},
    };
    // The expected strings use the numbers 0, 2 and 3, so these are pinned to Blocked, Working and
    // Idle.
    static_assert(CVStatus::Blocked == 0 && CVStatus::Working == 2 && CVStatus::Idle == 3);
    for (const auto& row : rows) {
        // Each case must give exactly four rows, in this order: write or saved image, installing,
        // connection, tools.
        const auto got = installRows(row.watched, row.tarnel, kNow);
        ASSERT_EQ(got.size(), 4u) << row.name;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(describe(got[i]), row.expected[i]) << row.name << " row " << i;
    }
}

TEST(WatchTexts, WriteMinutes) {
    // Minutes are rounded down and never fall below one: 59 s and 119 s give 1 min, and 179 s
    // gives 2 min.
    const std::pair<std::int64_t, const char*> rows[] = {{0, "1 min"},   {59, "1 min"},  {60, "1 min"},
                                                         {119, "1 min"}, {179, "2 min"}, {3600, "60 min"}};
    for (const auto& [seconds, expected] : rows) {
        EXPECT_EQ(writeMinutesText(seconds), QString::fromUtf8(expected)) << seconds;
    }
}

TEST(WatchTexts, PageTextsFollowTheWrite) {
    struct Row {
        const char* name;
        std::optional<tarnelapp::WatchedInstall> watched;
        const char* title;
        const char* detail;
        const char* boot;
    };
    // The generic boot text is used whenever no USB was written. A written USB names its boot menu
    // entry instead.
    const char* generic = "Start it from the USB. Most PCs show a boot menu if you tap F12 as they start.";
    const char* written = "Start it from the USB: tap F12 as it starts, then pick “UEFI: SanDisk Cruzer”.";
    const Row rows[] = {
        {"nothing watched", std::nullopt, "The installer is ready",
         "Write it to a USB, then at the PC:", generic},
        {"saved image", watched(std::nullopt), "The installer is ready",
         "Write it to a USB, then at the PC:", generic},
        {"ejected", watched(60, true), "The USB is ready", "Checked and ejected. Now, at the PC:", written},
        {"eject failed", watched(60, false), "The USB is ready",
         "Checked. Eject it in the file manager, then at the PC:", written},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(watchTitle(row.watched), QString::fromUtf8(row.title)) << row.name;
        EXPECT_EQ(watchDetail(row.watched), QString::fromUtf8(row.detail)) << row.name;
        EXPECT_EQ(bootStepText(row.watched), QString::fromUtf8(row.boot)) << row.name;
    }
    // With nothing watched, the plug-in step still gives its plain text.
    EXPECT_EQ(plugInStepText(std::nullopt), QStringLiteral("Plug the USB into the Tarnel and turn it on."));
    EXPECT_EQ(
        keepWatchingText(watched(1)),
        QStringLiteral(
            "You can close this window. Tarnel Setup keeps watching and tells you when Den PC is ready."));

    // Only automaticInstall set to true turns the install step into "Leave it."; false and the
    // default both give the manual disk choice.
    auto automatic = watched(1);
    automatic.automaticInstall = true;
    EXPECT_TRUE(installStepText(automatic).startsWith(QStringLiteral("Leave it.")));
    automatic.automaticInstall = false;
    EXPECT_TRUE(installStepText(automatic).startsWith(QStringLiteral("Choose the disk")));
    EXPECT_TRUE(installStepText(watched(1)).startsWith(QStringLiteral("Choose the disk")));
}

TEST(WatchTexts, TailscaleBannerOnlyWhenItAsks) {
    // The banner shows only for the two states that ask for sign-in, and never when no Tarnel is
    // listed.
    const std::pair<std::optional<std::string>, bool> rows[] = {
        {"needs-login", true}, {"needs-approval", true}, {"running", false}, {std::nullopt, false}};
    for (const auto& [state, shows] : rows) {
        auto tarnel = listed(true);
        tarnel.tailscale = state;
        EXPECT_EQ(showsTailscaleBanner(tarnel), shows) << state.value_or("absent");
    }
    EXPECT_FALSE(showsTailscaleBanner(std::nullopt));
}

TEST(WatchTexts, InstallerButtonOnlyForASavedImage) {
    struct Row {
        const char* name;
        std::optional<tarnelapp::WatchedInstall> watched;
        bool imageSaved;
        bool shows;
    };
    // The button needs a saved image and no USB write, and a missing watch counts as no write.
    const Row rows[] = {
        {"a saved image", watched(std::nullopt), true, true},
        {"a written USB", watched(179), true, false},
        {"nothing saved", watched(std::nullopt), false, false},
        {"a saved image, nothing watched", std::nullopt, true, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(showsInstallerButton(row.watched, row.imageSaved), row.shows) << row.name;
    }
}

TEST(WatchTexts, BootMenuEntryName) {
    // Names are trimmed, and one trailing word "Media" is dropped, but only as a whole word and
    // never when it is the whole name. An empty or blank name falls back to "USB drive". Line
    // breaks become spaces and direction-control characters are removed.
    const std::pair<const char*, const char*> rows[] = {
        {"SanDisk Cruzer Media", "UEFI: SanDisk Cruzer"},
        {"  Kingston DataTraveler  ", "UEFI: Kingston DataTraveler"},
        {" Media ", "UEFI: Media"},
        {"", "UEFI: USB drive"},
        {"   ", "UEFI: USB drive"},
        {"Multimedia", "UEFI: Multimedia"},
        {"Stick Media Media", "UEFI: Stick Media"},
        // The name is the stick's own (its firmware's): shown on one line, inert.
        {"Evil\n\u202ECruzer\u2066 Media", "UEFI: Evil Cruzer"},
    };
    for (const auto& [name, expected] : rows) {
        EXPECT_EQ(bootMenuEntryName(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
    }
}

// The watched name was stored from the wizard or read from an installer USB: shown on one line, inert.
TEST(WatchTexts, WatchedNameShowsOnOneLine) {
    // The newline becomes one space and the direction override is removed, so the name reads "Den
    // PC".
    auto install = watched(std::nullopt);
    install.tarnelName = "Den\n\u202EPC";
    EXPECT_EQ(watchedName(install), QStringLiteral("Den PC"));
    install.usbWrite = tarnelsetup::USBWriteResult{};
    // A CR LF pair collapses into one space, which gives "San Disk".
    install.usbWrite->drive = "San\r\nDisk\u202E";
    install.usbWrite->elapsedSeconds = 60;
    const auto written = installRows(install, std::nullopt, kNow).front();
    EXPECT_TRUE(written.detail.value_or(QString()).startsWith(QStringLiteral("San Disk · "))) << describe(written);
}

}  // namespace
}  // namespace tarnelsetup::ui
