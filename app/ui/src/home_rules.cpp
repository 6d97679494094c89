/*
 * Turns the model's QVariantMap and QVariantList records of tarnels, USBs and tickets into the
 * rows, banners and texts the home page shows. Each USB map carries a "report" map, whose phase
 * decides between a failure banner and a report button, and a "settings" map with the tarnel name
 * and pairing expiry. Tickets are filtered by status before they are listed. List builders go
 * through rowsOf, which adds the separator flag. They take the zone or the current time as
 * arguments, so their output depends only on their inputs. homeNotices decides on its own which
 * connection notices appear.
 */
#include "tarnelsetupui/home_rules.h"

#include <QStringList>

#include "corvanedesign/cv_status.h"
#include "tarnelapp/outside_text.h"
#include "tarnelsetupui/formatting.h"

namespace tarnelsetup::ui {

using tarnelapp::oneLineName;

namespace {

const QString kSeparator = QStringLiteral(" · ");
const QString kFailedPhase = QStringLiteral("install-failed");

std::optional<double> optionalNumber(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Missing, null or non-numeric values give nullopt, which byteCountText turns into no text.
    if (!value.isValid() || value.isNull() || !ok) return std::nullopt;
    return number;
}

QVariantMap report(const QVariantMap& usb) {
    // A USB with no report, or a report that is not a map, yields an empty map.
    return usb.value(QStringLiteral("report")).toMap();
}

bool hasReport(const QVariantMap& usb) {
    // An empty report map counts as no report.
    return !report(usb).isEmpty();
}

QString settingsText(const QVariantMap& usb, const char* key) {
    // Reads settings[key] as a string. A missing settings map or key gives an empty string.
    return usb.value(QStringLiteral("settings")).toMap().value(QString::fromUtf8(key)).toString();
}

}  // namespace

HomeNotices homeNotices(bool provisioningReady, const QString& errorMessage) {
    HomeNotices notices;
    // Before provisioning is ready, the banner shows and carries any error. Once ready, the error
    // moves to the error line instead, so it appears in one place. Adding is allowed only when
    // ready.
    notices.banner = !provisioningReady;
    if (notices.banner && !errorMessage.isEmpty()) notices.bannerDetail = errorMessage;
    notices.errorLine = provisioningReady && !errorMessage.isEmpty();
    notices.addEnabled = provisioningReady;
    return notices;
}

QString HomeRules::tarnelSummary(const QVariantMap& tarnel, const QDateTime& now) {
    QStringList parts;
    // Online tarnels read "Online". Others get a relative last-seen time, such as "Last seen 3
    // days ago".
    parts << (tarnel.value(QStringLiteral("online")).toBool()
                  ? QStringLiteral("Online")
                  : QStringLiteral("Last seen ") +
                        relativeDateText(tarnel.value(QStringLiteral("lastSeenAt")).toString(), now));
    const auto hardware = tarnel.value(QStringLiteral("hardware")).toMap();
    for (const auto* key : {"os", "architecture"}) {
        const auto value = hardware.value(QString::fromUtf8(key));
        // Null or missing hardware fields are skipped rather than shown as empty parts.
        if (!value.isNull() && value.isValid()) parts << value.toString();
    }
    // Memory uses base 1024, so 17,179,869,184 bytes gives "16 GB memory".
    if (const auto memory = byteCountText(optionalNumber(hardware.value(QStringLiteral("memoryBytes"))))) {
        parts << *memory + QStringLiteral(" memory");
    }
    return parts.join(kSeparator);
}

int HomeRules::tarnelStatus(const QVariantMap& tarnel) {
    // A missing or false online flag maps to Idle.
    return tarnel.value(QStringLiteral("online")).toBool() ? corvanedesign::CVStatus::Working
                                                           : corvanedesign::CVStatus::Idle;
}

bool HomeRules::installFailed(const QVariantMap& usb) {
    return hasReport(usb) && report(usb).value(QStringLiteral("phase")).toString() == kFailedPhase;
}

bool HomeRules::showsReportButton(const QVariantMap& usb) {
    // Failed installs get a banner from failedBanners instead of a report button.
    return hasReport(usb) && !installFailed(usb);
}

QString HomeRules::reportFolder(const QVariantMap& usb) {
    return report(usb).value(QStringLiteral("folder")).toString();
}

QString HomeRules::usbTitle(const QVariantMap& usb) {
    return QStringLiteral("USB for ") + oneLineName(settingsText(usb, "tarnelName"));
}

QString HomeRules::failedBannerTitle(const QVariantMap& usb) {
    return QStringLiteral("The install on ") + oneLineName(settingsText(usb, "tarnelName")) +
           QStringLiteral(" stopped");
}

QString HomeRules::usbState(const QVariantMap& usb) {
    // Without a report the state is "Not used yet". Otherwise it is the report's own phase title,
    // which may be empty.
    return hasReport(usb) ? report(usb).value(QStringLiteral("phaseTitle")).toString()
                          : QStringLiteral("Not used yet");
}

QString HomeRules::usbSubtitle(const QVariantMap& usb) {
    // Uses the system zone. The zone overload lets callers fix one.
    return usbSubtitle(usb, QTimeZone::systemTimeZone());
}

QString HomeRules::usbSubtitle(const QVariantMap& usb, const QTimeZone& zone) {
    // Gives "<drive> · <state> · works until <date>". An expiry that cannot be parsed shows the
    // kNoDate placeholder.
    return oneLineName(usb.value(QStringLiteral("driveName")).toString()) + kSeparator + usbState(usb) +
           QStringLiteral(" · works until ") + dateTimeText(settingsText(usb, "pairingExpiresAt"), zone);
}

QVariantList HomeRules::listedTickets(const QVariantList& tickets) {
    QVariantList listed;
    for (const auto& ticket : tickets) {
        const auto status = ticket.toMap().value(QStringLiteral("status")).toString();
        // Only pending and reinstall-allowed tickets are listed; every other status is dropped.
        if (status == QStringLiteral("pending") || status == QStringLiteral("reinstall-allowed")) {
            listed.append(ticket);
        }
    }
    return listed;
}

int HomeRules::ticketStatus(const QVariantMap& ticket) {
    // Among listed tickets, anything not pending is reinstall-allowed and shows as Working.
    return ticket.value(QStringLiteral("status")).toString() == QStringLiteral("pending")
               ? corvanedesign::CVStatus::NeedsYou
               : corvanedesign::CVStatus::Working;
}

QString HomeRules::ticketSubtitle(const QVariantMap& ticket) {
    return ticketSubtitle(ticket, QTimeZone::systemTimeZone());
}

QString HomeRules::ticketSubtitle(const QVariantMap& ticket, const QTimeZone& zone) {
    const bool pending = ticket.value(QStringLiteral("status")).toString() == QStringLiteral("pending");
    // A pending ticket reads "Not used yet"; any other status reads "Used · can reinstall".
    return (pending ? QStringLiteral("Not used yet") : QStringLiteral("Used · can reinstall")) +
           QStringLiteral(" · works until ") +
           dateTimeText(ticket.value(QStringLiteral("expiresAt")).toString(), zone);
}

namespace {

// Each element's row from `make`, with `separator` on all but the last.
template <class Make>
QVariantList rowsOf(const QVariantList& records, Make make) {
    QVariantList rows;
    for (qsizetype index = 0; index < records.size(); ++index) {
        auto row = make(records[index].toMap());
        // Three records give separator flags true, true, false. An empty list gives no rows.
        row.insert(QStringLiteral("separator"), index + 1 < records.size());
        rows.append(row);
    }
    return rows;
}

}  // namespace

QVariantList HomeRules::failedBanners(const QVariantList& usbs) {
    QVariantList banners;
    for (const auto& value : usbs) {
        const auto usb = value.toMap();
        // Only USBs whose report phase is install-failed get a banner.
        if (!installFailed(usb)) continue;
        banners.append(QVariantMap{{"id", usb.value(QStringLiteral("id"))},
                                   {"title", failedBannerTitle(usb)},
                                   {"folder", reportFolder(usb)}});
    }
    return banners;
}

QVariantList HomeRules::usbRows(const QVariantList& usbs, const QTimeZone& zone) {
    return rowsOf(usbs, [&](const QVariantMap& usb) {
        return QVariantMap{{"id", usb.value(QStringLiteral("id"))},
                           {"volume", usb.value(QStringLiteral("volume"))},
                           {"title", usbTitle(usb)},
                           {"subtitle", usbSubtitle(usb, zone)},
                           {"showsReport", showsReportButton(usb)},
                           {"reportFolder", reportFolder(usb)}};
    });
}

QVariantList HomeRules::tarnelRows(const QVariantList& tarnels, const QDateTime& now) {
    return rowsOf(tarnels, [&](const QVariantMap& tarnel) {
        return QVariantMap{{"id", tarnel.value(QStringLiteral("id"))},
                           {"title", oneLineName(tarnel.value(QStringLiteral("name")).toString())},
                           {"subtitle", tarnelSummary(tarnel, now)},
                           {"status", tarnelStatus(tarnel)}};
    });
}

QVariantList HomeRules::ticketRows(const QVariantList& tickets, const QTimeZone& zone) {
    // Filtering comes before rowsOf, so the separator flags count only the listed tickets.
    return rowsOf(listedTickets(tickets), [&](const QVariantMap& ticket) {
        return QVariantMap{{"id", ticket.value(QStringLiteral("id"))},
                           {"title", oneLineName(ticket.value(QStringLiteral("tarnelName")).toString())},
                           {"subtitle", ticketSubtitle(ticket, zone)},
                           {"status", ticketStatus(ticket)}};
    });
}

}  // namespace tarnelsetup::ui
