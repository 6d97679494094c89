// The ready screen's texts: the title's detail (how many minutes after the installer was ready the Tarnel
// joined), the machine's hardware summary, the Tailscale text and the facts panel's rows. Pure; any thread.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "tarnelapp/watched_install.h"
#include "tarnelsetup/clock.h"
#include "tarnelsetup/provisioning_records.h"

namespace tarnelsetup::ui {

struct ReadyFact {
    QString label;
    QString value;
};

// "<name> is ready".
QString readyTitle(const QString& tarnelName);
// "It joined Corvane 2 minutes after the installer was ready. …" when both times are known; whole minutes
// toward zero, and 1 for anything under two minutes.
QString readyDetail(const std::optional<tarnelapp::WatchedInstall>& watched,
                    const std::optional<tarnelsetup::Timestamp>& readyAt);
// The architecture and "16 GB memory", each when known, joined with " · "; empty when neither is.
QString hardwareSummary(const tarnelsetup::SetupTarnel::Hardware& hardware);
QString tailscaleText(const std::optional<std::string>& tailscale);
// Computer (when the summary is not empty), System (when the os is known), Tailscale, Corvane.
std::vector<ReadyFact> readyFacts(const tarnelsetup::SetupTarnel& tarnel);

}  // namespace tarnelsetup::ui
