/*
 * Builds the texts shown once a tarnel is ready: a title, a detail with how long joining took, and
 * labelled facts about the machine.
 */
#include "tarnelsetupui/ready_texts.h"

#include <QStringList>

#include <chrono>

#include "tarnelsetupui/formatting.h"

namespace tarnelsetup::ui {

QString readyTitle(const QString& tarnelName) {
    return tarnelName + QStringLiteral(" is ready");
}

QString readyDetail(const std::optional<tarnelapp::WatchedInstall>& watched,
                    const std::optional<tarnelsetup::Timestamp>& readyAt) {
    const QString closing = QStringLiteral("Choose a model or sign in to an agent in Corvane.");
    // Without either value, only the closing sentence is shown.
    if (!watched || !readyAt) return closing;
    const auto minutes =
        std::chrono::duration_cast<std::chrono::minutes>(*readyAt - watched->startedAt).count();
    // Differences under 2 minutes, including zero or negative ones, show as 1 minute. readyAt 7
    // minutes after startedAt gives "7 minutes".
    const auto shown = minutes < 2 ? 1 : minutes;
    return QStringLiteral("It joined Corvane ") + QString::number(shown) +
           (shown == 1 ? QStringLiteral(" minute") : QStringLiteral(" minutes")) +
           QStringLiteral(" after the installer was ready. ") + closing;
}

QString hardwareSummary(const tarnelsetup::SetupTarnel::Hardware& hardware) {
    QStringList parts;
    if (hardware.architecture) parts << QString::fromStdString(*hardware.architecture);
    if (const auto memory = byteCountText(hardware.memoryBytes)) parts << *memory + QStringLiteral(" memory");
    // For example, "<architecture> · 8 GB memory"; the result is empty when both values are
    // missing.
    return parts.join(QStringLiteral(" · "));
}

QString tailscaleText(const std::optional<std::string>& tailscale) {
    // A missing status or "not-installed" gives "Not set up". "needs-login" and "needs-approval"
    // share the scan prompt, and any other value reads "Not connected".
    if (!tailscale || *tailscale == "not-installed") return QStringLiteral("Not set up");
    if (*tailscale == "running") return QStringLiteral("Connected");
    if (*tailscale == "needs-login" || *tailscale == "needs-approval") {
        return QStringLiteral("Scan the code on the PC to connect");
    }
    return QStringLiteral("Not connected");
}

std::vector<ReadyFact> readyFacts(const tarnelsetup::SetupTarnel& tarnel) {
    std::vector<ReadyFact> facts;
    // The Computer fact appears only when the architecture or the memory is known.
    if (const auto summary = hardwareSummary(tarnel.hardware); !summary.isEmpty()) {
        facts.push_back({QStringLiteral("Computer"), summary});
    }
    if (tarnel.hardware.os) {
        facts.push_back({QStringLiteral("System"), QString::fromStdString(*tarnel.hardware.os)});
    }
    // The last two facts are always added; the final one is fixed text.
    facts.push_back({QStringLiteral("Tailscale"), tailscaleText(tarnel.tailscale)});
    facts.push_back({QStringLiteral("Corvane"), QStringLiteral("Online · tools set up")});
    return facts;
}

}  // namespace tarnelsetup::ui
