// HomeRules: the texts and choices of the home screen's lists, over the model's QML forms of its records
// (QVariantMaps with the records' JSON keys): a Tarnel's summary line, a plugged-in USB's subtitle and
// buttons, and which installer tickets are listed and how. QML singleton `HomeRules`; pure, main thread.
// Times are read in the user's zone and against the caller's "now", so tests pin both.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

namespace tarnelsetup::ui {

// The top of the page: the connection banner while the service is out of reach (its detail the error
// sentence, null when there is none), else the red error line when there is an error to tell; "Add a Tarnel"
// only while the service is reachable.
struct HomeNotices {
    bool banner = false;
    QVariant bannerDetail;
    bool errorLine = false;
    bool addEnabled = false;
};
HomeNotices homeNotices(bool provisioningReady, const QString& errorMessage);

class HomeRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

  public:
    using QObject::QObject;

    // "Online" or "Last seen 5 minutes ago", then the os, the architecture and "16 GB memory", each only
    // when reported, joined with " · ".
    Q_INVOKABLE static QString tarnelSummary(const QVariantMap& tarnel, const QDateTime& now);
    // CVStatus Working when online, else Idle.
    Q_INVOKABLE static int tarnelStatus(const QVariantMap& tarnel);

    // The USB's report says the install failed: it gets a banner instead of a Report button.
    Q_INVOKABLE static bool installFailed(const QVariantMap& usb);
    Q_INVOKABLE static bool showsReportButton(const QVariantMap& usb);
    // The report's folder, or an empty text when the USB has no report.
    Q_INVOKABLE static QString reportFolder(const QVariantMap& usb);
    Q_INVOKABLE static QString usbTitle(const QVariantMap& usb);
    Q_INVOKABLE static QString failedBannerTitle(const QVariantMap& usb);
    // "SanDisk · Not used yet · works until Dec 15, 2026 at 9:41 AM" in the user's zone.
    Q_INVOKABLE static QString usbSubtitle(const QVariantMap& usb);
    static QString usbSubtitle(const QVariantMap& usb, const QTimeZone& zone);
    // The USB's state: its report's one-line title, or "Not used yet".
    Q_INVOKABLE static QString usbState(const QVariantMap& usb);

    // Only the tickets that can still add or reinstall a Tarnel ("pending", "reinstall-allowed"), in order.
    Q_INVOKABLE static QVariantList listedTickets(const QVariantList& tickets);
    // CVStatus NeedsYou for a pending ticket, else Working.
    Q_INVOKABLE static int ticketStatus(const QVariantMap& ticket);
    Q_INVOKABLE static QString ticketSubtitle(const QVariantMap& ticket);
    static QString ticketSubtitle(const QVariantMap& ticket, const QTimeZone& zone);

    // The screen's lists, one map per row in list order; `separator` is set on every row but the last.
    // Failed-install banners: id, title, folder.
    static QVariantList failedBanners(const QVariantList& usbs);
    // Plugged-in USBs: id, volume, title, subtitle, showsReport, reportFolder, separator.
    static QVariantList usbRows(const QVariantList& usbs, const QTimeZone& zone);
    // Tarnels: id, title, subtitle, status, separator.
    static QVariantList tarnelRows(const QVariantList& tarnels, const QDateTime& now);
    // The listed tickets only: id, title, subtitle, status, separator.
    static QVariantList ticketRows(const QVariantList& tickets, const QTimeZone& zone);
};

}  // namespace tarnelsetup::ui
