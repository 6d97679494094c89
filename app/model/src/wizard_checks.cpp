/*
 * Checks the Wi-Fi rows a user typed. validateWiFiRows walks the rows in order and returns the
 * first problem as a message, or nullopt when every row passes. rowProblem checks one row against
 * the rows before it, in this order: the name must not be blank after trimming, must fit 32 UTF-8
 * bytes and must not repeat. Then the password must meet the length rule for WPA3 or WPA2, and
 * finally wifiNetwork(row).validate() must not throw.
 */
#include "tarnelapp/wizard_checks.h"

#include <QChar>
#include <algorithm>

#include "tarnelsetup/wifi_network.h"

namespace tarnelapp {
namespace {

constexpr qsizetype kMaxSSIDBytes = 32;
constexpr qsizetype kMaxPasswordBytes = 63;
constexpr qsizetype kMinWPA2PasswordBytes = 8;
// A 64-character hex string counts as a raw key and skips the 8-to-63 rule.
constexpr qsizetype kRawKeyLength = 64;

// Only tabs and Unicode space separators count; a newline is kept.
bool isTrimmedSpace(QChar c) {
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString quoted(const QString& ssid) {
    return QStringLiteral("\u201c") + ssid + QStringLiteral("\u201d");
}

bool isRawKey(const QByteArray& password) {
    return password.size() == kRawKeyLength && std::all_of(password.begin(), password.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

std::optional<QString> rowProblem(const NetworkRow& row, const std::vector<NetworkRow>& earlier) {
    if (trimmedOfSpaces(row.ssid).isEmpty()) return QStringLiteral("Type the Wi-Fi network's name.");
    const QByteArray ssid = row.ssid.toUtf8();
    if (ssid.size() > kMaxSSIDBytes)
        return quoted(row.ssid) + QStringLiteral(" is too long for a Wi-Fi name.");
    // The duplicate check compares untrimmed names exactly, so "Home" and "Home " both pass.
    if (std::any_of(earlier.begin(), earlier.end(),
                    [&](const NetworkRow& other) { return other.ssid == row.ssid; }))
        return quoted(row.ssid) + QStringLiteral(" is listed twice.");
    const QByteArray password = row.password.toUtf8();
    // A WPA3 password needs 1 to 63 bytes; a WPA2 password needs 8 to 63 unless it is a raw key.
    if (row.wpa3) {
        if (password.isEmpty() || password.size() > kMaxPasswordBytes)
            return quoted(row.ssid) + QStringLiteral(" needs its password.");
    } else if (!isRawKey(password) &&
               (password.size() < kMinWPA2PasswordBytes || password.size() > kMaxPasswordBytes)) {
        return QStringLiteral("The password for ") + quoted(row.ssid) +
               QStringLiteral(" must be 8 to 63 characters.");
    }
    // Any exception from validate gives the same general message.
    try {
        wifiNetwork(row).validate();
    } catch (...) {
        return QStringLiteral("Check the Wi-Fi name and password for ") + quoted(row.ssid) +
               QStringLiteral(". WPA2 passwords require printable ASCII.");
    }
    return std::nullopt;
}

}  // namespace

QString trimmedOfSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmedSpace(text[begin])) ++begin;
    while (end > begin && isTrimmedSpace(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

std::optional<QString> validateWiFiRows(const std::vector<NetworkRow>& rows) {
    std::vector<NetworkRow> earlier;
    for (const auto& row : rows) {
        if (auto problem = rowProblem(row, earlier)) return problem;
        // earlier holds only rows that passed, because the first failing row ends the walk.
        earlier.push_back(row);
    }
    return std::nullopt;
}

}  // namespace tarnelapp
