// Reading the files of a written installer USB's volume: the settings file and the install reports.
//
// Nothing on the stick is trusted beyond these limits: every file is opened without following a symbolic link
// and its type is checked on the open descriptor, and every read is capped while reading, so a file that grows
// or is swapped between a check and the read is refused. None of these throws; a refusal is an absent value.
// Blocking file-system reads on the caller's thread; no shared state.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "tarnelsetup/tarnel_usb.h"

namespace tarnelsetup {

constexpr std::size_t kSettingsFileLimit = 8192;
constexpr std::size_t kReportFileLimit = 65536;

// The bytes of volume/"pairing.json": a regular file of 1 to 8192 bytes.
std::optional<std::string> readSettingsData(const std::filesystem::path& volume);

// The report in folder/"Status.json" (at most 65536 bytes, generator "corvane-tarnel-diagnostics-v1", a phase).
std::optional<TarnelUSB::Report> readReport(const std::filesystem::path& folder);

// The newest report under volume/"Tarnel Logs": a later time wins, equal or absent times keep the first listed.
std::optional<TarnelUSB::Report> latestReport(const std::filesystem::path& volume);

}  // namespace tarnelsetup
