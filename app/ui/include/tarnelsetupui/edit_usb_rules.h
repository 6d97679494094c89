// The USB settings screen's rules: its texts, when "Update USB" and "Add Wi-Fi Network" are enabled, and the
// rows a new or removed Wi-Fi entry leaves. Pure; any thread.
#pragma once

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

#include "tarnelapp/network_row.h"

namespace tarnelsetup::ui {

// Not busy, a name that is not blank (tabs and Unicode space separators trimmed), and Wi-Fi rows without a
// problem (no rows at all is a USB for a network cable).
bool canUpdateUSB(bool busy, const QString& name, const std::vector<tarnelapp::NetworkRow>& rows);
// Fewer rows than a Tarnel takes.
bool canAddNetwork(const std::vector<tarnelapp::NetworkRow>& rows);
// `rows` with one blank row added (a new random id, nothing typed, not hidden, priority 0, WPA2) unless
// they are already full.
std::vector<tarnelapp::NetworkRow> withNewNetwork(std::vector<tarnelapp::NetworkRow> rows);
// `rows` without every entry whose id is `id`.
std::vector<tarnelapp::NetworkRow> withoutNetwork(std::vector<tarnelapp::NetworkRow> rows, const QUuid& id);

// "This USB installs <name>".
QString editUSBTitle(const QString& tarnelName);
// The drive's name and the USB's state ("Not used yet", or its report's title), joined with " · ".
QString editUSBSubtitle(const QString& driveName, const QString& state);
QString savedDetail(const QString& tarnelName);
// "None. It uses a network cable." without rows; no detail otherwise.
std::optional<QString> wifiPanelDetail(const std::vector<tarnelapp::NetworkRow>& rows);
// One choice of "Works for": "1 day from now".
QString worksForChoice(std::int64_t hours);

}  // namespace tarnelsetup::ui
