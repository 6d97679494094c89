/*
 * Tests HomeRules, which builds the home screen's texts and list rows from loosely typed
 * QVariantMap records for Tarnels, installer USBs and tickets. Small builders make one record each
 * with fixed defaults, and the table rows then vary a single field. The checks cover summaries and
 * status dots, the connection banner, the USB subtitle and report buttons, which tickets are
 * listed, row order and separators, and names from outside being flattened to one line without
 * direction controls. Times are read against a fixed UTC instant and shown in UTC, so the expected
 * texts stay stable.
 */
#include "tarnelsetupui/home_rules.h"

#include <gtest/gtest.h>

#include "corvanedesign/cv_status.h"

namespace tarnelsetup::ui {
namespace {

using corvanedesign::CVStatus;

// Fixed UTC noon, so last-seen text is always computed against the same moment.
const QDateTime kNow(QDate(2026, 12, 15), QTime(12, 0, 0), QTimeZone::utc());

// Builds a Tarnel record. The default last-seen is five minutes before kNow, which gives "5
// minutes ago".
QVariantMap tarnel(bool online, const QVariantMap& hardware,
                   const char* lastSeenAt = "2026-12-15T11:55:00Z") {
    return {{"id", "t1"},
            {"name", "Studio PC"},
            {"online", online},
            {"lastSeenAt", QString::fromUtf8(lastSeenAt)},
            {"hardware", hardware}};
}

TEST(HomeRules, TarnelSummaryJoinsStateAndReportedHardware) {
    struct Row {
        const char* name;
        QVariantMap tarnel;
        const char* expected;
        int status;
    };
    // Complete hardware. 17179869184 bytes is 16 × 1024³ and shows as 16 GB memory.
    const QVariantMap all{
        {"os", "Ubuntu 24.04.1 LTS"}, {"architecture", "x86_64"}, {"memoryBytes", 17179869184.0}};
    // Online rows join Online with each hardware field that is present, in os, architecture,
    // memory order. Offline rows here carry no usable hardware and show last seen. Null values and
    // zero memory count as absent, and an unparseable last-seen becomes the em dash.
    const Row rows[] = {
        {"online with hardware", tarnel(true, all), "Online · Ubuntu 24.04.1 LTS · x86_64 · 16 GB memory",
         CVStatus::Working},
        {"offline with none", tarnel(false, {}), "Last seen 5 minutes ago", CVStatus::Idle},
        {"null fields are absent", tarnel(false, {{"os", QVariant()}, {"memoryBytes", QVariant()}}),
         "Last seen 5 minutes ago", CVStatus::Idle},
        {"memory alone", tarnel(true, {{"memoryBytes", 1610612736.0}}), "Online · 1.5 GB memory",
         CVStatus::Working},
        {"zero memory is absent", tarnel(true, {{"architecture", "arm64"}, {"memoryBytes", 0}}),
         "Online · arm64", CVStatus::Working},
        {"unreadable last seen", tarnel(false, {}, "yesterday"), "Last seen —", CVStatus::Idle},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(HomeRules::tarnelSummary(row.tarnel, kNow), QString::fromUtf8(row.expected)) << row.name;
        // Status follows the online flag in these rows: working when online, idle otherwise.
        EXPECT_EQ(HomeRules::tarnelStatus(row.tarnel), row.status) << row.name;
    }
}

TEST(HomeRules, ConnectionBannerOrErrorLine) {
    struct Row {
        const char* name;
        bool ready;
        const char* error;
        bool banner;
        QVariant detail;
        bool errorLine;
        bool addEnabled;
    };
    const QString sentence = QStringLiteral("Something went wrong. Check your connection and try again.");
    // Out of reach, a banner shows with the error as its detail, or an invalid detail when the
    // error is empty, and adding is off. Once reachable, an error shows as a line instead and
    // adding is allowed.
    const Row rows[] = {
        {"out of reach with a sentence", false, "Something went wrong. Check your connection and try again.",
         true, sentence, false, false},
        {"out of reach without one", false, "", true, QVariant(), false, false},
        {"reachable with an error", true, "Something went wrong. Check your connection and try again.", false,
         QVariant(), true, true},
        {"reachable, all well", true, "", false, QVariant(), false, true},
    };
    for (const auto& row : rows) {
        const auto notices = homeNotices(row.ready, QString::fromUtf8(row.error));
        EXPECT_EQ(notices.banner, row.banner) << row.name;
        EXPECT_EQ(notices.bannerDetail, row.detail) << row.name;
        EXPECT_EQ(notices.errorLine, row.errorLine) << row.name;
        EXPECT_EQ(notices.addEnabled, row.addEnabled) << row.name;
    }
}

// Builds a USB record whose settings name the target and an expiry. The report key is added only
// for a valid QVariant, so usb({}) has none.
QVariantMap usb(const QVariant& report) {
    QVariantMap map{
        {"id", "/media/u/TARNEL"},
        {"driveName", "SanDisk Ultra"},
        {"settings", QVariantMap{{"tarnelName", "Den PC"}, {"pairingExpiresAt", "2026-12-16T09:41:00Z"}}}};
    if (report.isValid()) map["report"] = report;
    return map;
}

// A report's phase drives failure and the report button, and its title appears in the subtitle.
QVariantMap report(const char* phase, const char* title) {
    return {{"folder", "/media/u/TARNEL/tarnel-report"}, {"phase", phase}, {"phaseTitle", title}};
}

TEST(HomeRules, PluggedInUSBSubtitleAndButtons) {
    struct Row {
        const char* name;
        QVariantMap usb;
        const char* subtitle;
        bool failed;
        bool reportButton;
    };
    // Without a report the subtitle says not used yet, and with one it uses the phase title. The
    // install-failed phase marks failure and hides the report button; the other phase shows it.
    const Row rows[] = {
        {"no report", usb({}), "SanDisk Ultra · Not used yet · works until Dec 16, 2026 at 9:41 AM", false,
         false},
        {"failed install", usb(report("install-failed", "The install stopped")),
         "SanDisk Ultra · The install stopped · works until Dec 16, 2026 at 9:41 AM", true, false},
        {"other phase", usb(report("installing", "Started installing")),
         "SanDisk Ultra · Started installing · works until Dec 16, 2026 at 9:41 AM", false, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(HomeRules::usbSubtitle(row.usb, QTimeZone::utc()), QString::fromUtf8(row.subtitle))
            << row.name;
        EXPECT_EQ(HomeRules::installFailed(row.usb), row.failed) << row.name;
        EXPECT_EQ(HomeRules::showsReportButton(row.usb), row.reportButton) << row.name;
        // A report folder is returned exactly when the USB failed or shows the report button,
        // which in these rows means whenever a report exists.
        EXPECT_EQ(HomeRules::reportFolder(row.usb).isEmpty(), !row.failed && !row.reportButton) << row.name;
    }
    EXPECT_EQ(HomeRules::usbTitle(usb({})), QStringLiteral("USB for Den PC"));
    EXPECT_EQ(HomeRules::failedBannerTitle(usb({})), QStringLiteral("The install on Den PC stopped"));
}

QVariantMap ticket(const char* id, const char* status) {
    return {{"id", id}, {"tarnelName", "Den PC"}, {"expiresAt", "2026-12-16T09:41:00Z"}, {"status", status}};
}

TEST(HomeRules, OnlyPendingAndReinstallAllowedTicketsAreListed) {
    // Of five statuses, only pending and reinstall-allowed are kept, and they stay in input order.
    const QVariantList tickets{ticket("a", "used"), ticket("b", "pending"), ticket("c", "revoked"),
                               ticket("d", "reinstall-allowed"), ticket("e", "expired")};
    const auto listed = HomeRules::listedTickets(tickets);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].toMap().value("id").toString(), QStringLiteral("b"));
    EXPECT_EQ(listed[1].toMap().value("id").toString(), QStringLiteral("d"));
    EXPECT_TRUE(HomeRules::listedTickets({ticket("a", "used")}).isEmpty());
}

TEST(HomeRules, TicketSubtitleAndStatus) {
    struct Row {
        const char* status;
        const char* subtitle;
        int dot;
    };
    // A pending ticket is unused and needs attention. A reinstall-allowed ticket is used and shows
    // as working.
    const Row rows[] = {
        {"pending", "Not used yet · works until Dec 16, 2026 at 9:41 AM", CVStatus::NeedsYou},
        {"reinstall-allowed", "Used · can reinstall · works until Dec 16, 2026 at 9:41 AM",
         CVStatus::Working},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(HomeRules::ticketSubtitle(ticket("x", row.status), QTimeZone::utc()),
                  QString::fromUtf8(row.subtitle))
            << row.status;
        EXPECT_EQ(HomeRules::ticketStatus(ticket("x", row.status)), row.dot) << row.status;
    }
}

// The rows as the screen lists them: which records get a row, in which order, and where the separators go.
TEST(HomeRules, ListsKeepOrderAndSeparateAllButTheLastRow) {
    // A second USB with a failed report. Its id and volume both get a new path so its rows can be
    // told apart from the first.
    auto second = usb(report("install-failed", "The install stopped"));
    second["id"] = second["volume"] = "/media/u/TARNEL1";
    const QVariantList usbs{usb({}), second};
    // Both Tarnels share the id t1, and the expected ids show that each record still gets its own
    // row.
    const QVariantList tarnels{tarnel(true, {}), tarnel(false, {})};
    const QVariantList tickets{ticket("a", "pending"), ticket("b", "used"), ticket("c", "reinstall-allowed"),
                               ticket("d", "revoked")};
    struct Row {
        const char* name;
        QVariantList rows;
        QStringList ids;
    };
    const Row rows[] = {
        {"plugged-in USBs",
         HomeRules::usbRows(usbs, QTimeZone::utc()),
         {"/media/u/TARNEL", "/media/u/TARNEL1"}},
        {"failed-install banners", HomeRules::failedBanners(usbs), {"/media/u/TARNEL1"}},
        {"Tarnels", HomeRules::tarnelRows(tarnels, kNow), {"t1", "t1"}},
        {"listed tickets", HomeRules::ticketRows(tickets, QTimeZone::utc()), {"a", "c"}},
        {"no tickets left", HomeRules::ticketRows({ticket("b", "used")}, QTimeZone::utc()), {}},
    };
    for (const auto& row : rows) {
        QStringList ids;
        for (const auto& value : row.rows) ids << value.toMap().value("id").toString();
        EXPECT_EQ(ids, row.ids) << row.name;
        // Separators are checked only for lists whose first row has a separator key.
        if (row.rows.isEmpty() || !row.rows.front().toMap().contains("separator")) continue;
        // Every row but the last must have separator true.
        for (qsizetype index = 0; index < row.rows.size(); ++index) {
            EXPECT_EQ(row.rows[index].toMap().value("separator").toBool(), index + 1 < row.rows.size())
                << row.name << " row " << index;
        }
    }
    const auto usbRows = HomeRules::usbRows(usbs, QTimeZone::utc());
    // The first USB has no report, so it shows no report button.
    EXPECT_EQ(usbRows[0].toMap().value("showsReport").toBool(), false);
    EXPECT_EQ(usbRows[1].toMap().value("volume").toString(), QStringLiteral("/media/u/TARNEL1"));
    // The banner's folder is taken from the failed USB's report record.
    EXPECT_EQ(HomeRules::failedBanners(usbs)[0].toMap().value("folder").toString(),
              QStringLiteral("/media/u/TARNEL/tarnel-report"));
    const auto ticketRows = HomeRules::ticketRows(tickets, QTimeZone::utc());
    EXPECT_EQ(ticketRows[1].toMap().value("subtitle").toString(),
              QStringLiteral("Used · can reinstall · works until Dec 16, 2026 at 9:41 AM"));
    // The second listed ticket is c, the reinstall-allowed one.
    EXPECT_EQ(ticketRows[1].toMap().value("status").toInt(), CVStatus::Working);
}

// Names come from the service: a line break or a direction override must not reach the list as such.
TEST(HomeRules, RowTitlesShowServiceNamesOnOneLine) {
    auto named = tarnel(true, {});
    // The line feed must become a space and the right-to-left override must disappear, so the
    // title reads Studio PC.
    named["name"] = QStringLiteral("Studio\n\u202EPC");
    auto listed = ticket("a", "pending");
    // A CR LF pair yields one space, and the trailing isolate mark is dropped.
    listed["tarnelName"] = QStringLiteral("Den\r\nPC\u2066");
    // An installer USB's settings file is outside input too.
    auto stick = usb({});
    stick["settings"] = QVariantMap{{"tarnelName", QStringLiteral("Den\u202E\nPC")}};
    struct Row {
        const char* name;
        QVariantList rows;
        QString title;
    };
    const Row rows[] = {
        {"Tarnel", HomeRules::tarnelRows({named}, kNow), QStringLiteral("Studio PC")},
        {"ticket", HomeRules::ticketRows({listed}, QTimeZone::utc()), QStringLiteral("Den PC")},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(row.rows.size(), 1) << row.name;
        EXPECT_EQ(row.rows.front().toMap().value("title").toString(), row.title) << row.name;
    }
    EXPECT_EQ(HomeRules::usbTitle(stick), QStringLiteral("USB for Den PC"));
    EXPECT_EQ(HomeRules::failedBannerTitle(stick), QStringLiteral("The install on Den PC stopped"));
    // The drive's name is its firmware's.
    stick["driveName"] = QStringLiteral("San\nDisk\u202E");
    // Only the subtitle's start is checked. The drive name's line break becomes a space and its
    // override is dropped before the separator.
    EXPECT_TRUE(HomeRules::usbSubtitle(stick, QTimeZone::utc()).startsWith(QStringLiteral("San Disk · ")))
        << HomeRules::usbSubtitle(stick, QTimeZone::utc()).toStdString();
}

}  // namespace
}  // namespace tarnelsetup::ui
