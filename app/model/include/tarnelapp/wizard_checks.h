// The wizard's input rules: the trimming the name and Wi-Fi checks share, and validateWiFiRows, the first
// problem of a list of Wi-Fi rows as the sentence the screens show. Pure functions; any thread.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "tarnelapp/network_row.h"

namespace tarnelapp {

// The most Wi-Fi rows a Tarnel takes (the wizard, the USB editor and the remembered list all stop there).
inline constexpr std::size_t kMaxNetworkRows = 8;

// `text` without leading and trailing tabs and Unicode space separators; line breaks stay.
QString trimmedOfSpaces(const QString& text);

// No value for an empty list or one whose rows all pass; else the first problem, rows in order and each
// checked completely before the next: an empty name, a name over 32 UTF-8 bytes, a name listed twice (exact
// comparison), a password of the wrong length for its security, then the core's own network check.
std::optional<QString> validateWiFiRows(const std::vector<NetworkRow>& rows);

}  // namespace tarnelapp
