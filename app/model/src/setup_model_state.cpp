// SetupModel: initialiser, reset, setters, derived values and the stored watched install.
#include "tarnelapp/setup_model.h"
#include "tarnelapp/wizard_checks.h"
#include "tarnelsetup/url.h"

namespace tarnelapp {

SetupModel::SetupModel(SetupPorts ports, QObject* parent)
    : QObject(parent), ports_(std::move(ports)), runtime_(ports_.clock) {
    imageID_ = QString::fromStdString(ports_.catalog.front().id);
    bool clamped = false;
    watched_ = restoreWatchedInstall(clamped);
    // Stored with its corrected start, so damaged settings cannot restart the window at every launch.
    if (clamped) saveWatchedInstall(watched_);
    showWelcome_ = !ports_.settings->value(QString::fromUtf8(kOnboardedKey)).toBool();
    cancellation_ = std::make_shared<tarnelsetup::Cancellation>();
    workingRoot_ = ports_.workingRoot;
    connectChecks();
    followNetworkStep();
    runtime_.spawn([this](TaskHandle) { return startUp(); });
    runtime_.spawn([this](TaskHandle) { return sweepLeftovers(); });
}

SetupModel::~SetupModel() {
    // The runtime waits for its pool work as it goes: a run's build or write must not go on to its end.
    if (cancellation_) cancellation_->cancel();
}

void SetupModel::reset() {
    // A wizard start still reading the remembered passwords would otherwise bring the wizard back.
    ++wizardGeneration_;
    setUbuntuDownloadRemoved(false);
    cancellation_->cancel();
    if (task_) task_->cancel();
    if (watchTask_) watchTask_->cancel();
    setWatched(std::nullopt);
    setSteps({});
    setResult(std::nullopt);
    setWriteResult(std::nullopt);
    setErrorMessage(QString());
    setTarnelName(QString());
    setReinstallTarnelID(std::nullopt);
    setSelectedDrive(std::nullopt);
    setWatchedReadyAt(std::nullopt);
    setEditingUSB(std::nullopt);
    setWizard(std::nullopt);
    runtime_.spawn([this](TaskHandle) { return refreshDrives(); });
}

std::optional<WorkStep> SetupModel::currentStep() const {
    for (const auto& step : steps_) {
        if (step.state == StepState::running) return step;
    }
    return std::nullopt;
}

QString SetupModel::targetName() const {
    if (mode_ == SetupMode::reinstall) {
        const auto tarnel = reinstallTarnel();
        return tarnel ? QString::fromStdString(tarnel->name) : QString();
    }
    return trimmedOfSpaces(tarnelName_);
}

std::optional<tarnelsetup::SetupTarnel> SetupModel::reinstallTarnel() const {
    if (!reinstallTarnelID_) return std::nullopt;
    const auto id = reinstallTarnelID_->toStdString();
    for (const auto& tarnel : tarnels_) {
        if (tarnel.id == id) return tarnel;
    }
    return std::nullopt;
}

std::optional<tarnelsetup::SetupTarnel> SetupModel::watchedTarnel() const {
    if (!watched_) return std::nullopt;
    for (const auto& tarnel : tarnels_) {
        if (tarnel.ticketId && *tarnel.ticketId == watched_->ticketID) return tarnel;
    }
    return std::nullopt;
}

bool SetupModel::watchIsOverdue() const {
    if (!watched_ || watchedTarnel()) return false;
    return ports_.clock->now() - watched_->startedAt > kWatchOverdueAfter;
}

namespace {

std::optional<std::string> lowercaseHost(const std::string& origin) {
    const auto url = tarnelsetup::URL::parse(origin);
    if (!url) return std::nullopt;
    auto host = url->decodedHost();
    if (!host || host->empty()) return std::nullopt;
    for (auto& c : *host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

}  // namespace

QString SetupModel::tarnelsWebURL() const {
    std::string origin = ports_.serviceOrigin;
    if (api_) {
        const auto host = lowercaseHost(api_->origin());
        const auto serviceHost = lowercaseHost(ports_.serviceOrigin).value_or("");
        // The host without its first label; a two-label host is the domain itself, so that "gocorvane.app"
        // does not make every ".app" host the service's.
        const auto dot = serviceHost.find('.');
        const bool hasSubdomain =
            dot != std::string::npos && serviceHost.find('.', dot + 1) != std::string::npos;
        const auto domain = hasSubdomain ? serviceHost.substr(dot + 1) : serviceHost;
        if (host && (*host == domain || host->ends_with("." + domain) || *host == "127.0.0.1")) {
            origin = api_->origin();
        }
    }
    auto url = tarnelsetup::URL::parse(origin).value();
    auto path = url.path();
    if (!path.ends_with('/')) path += '/';
    path += "workspace/tarnels";
    if (const auto tarnel = watchedTarnel()) {
        // One path component, whatever the id holds.
        auto component = tarnelsetup::percentEncodedPath(tarnel->id);
        for (std::size_t at = 0; (at = component.find('/', at)) != std::string::npos;)
            component.replace(at, 1, "%2F");
        path += "/" + component;
    }
    return QString::fromStdString(url.withPath(path).string());
}

std::optional<WatchedInstall> SetupModel::loadWatchedInstall() const {
    bool clamped = false;
    return restoreWatchedInstall(clamped);
}

std::optional<WatchedInstall> SetupModel::restoreWatchedInstall(bool& clamped) const {
    const auto stored = ports_.settings->value(QString::fromUtf8(kWatchedKey));
    if (!stored.isValid()) return std::nullopt;
    const auto data = stored.toByteArray();
    WatchedInstall watched;
    try {
        watched = WatchedInstall::decode(std::string_view(data.constData(), std::size_t(data.size())));
    } catch (...) {
        return std::nullopt;
    }
    const auto now = ports_.clock->now();
    // A start in the future (clock set back, damaged settings) would keep the install forever; count it as
    // now.
    if (watched.startedAt > now) {
        watched.startedAt = now;
        clamped = true;
    }
    if (now - watched.startedAt >= kWatchRestoreWindow) return std::nullopt;
    return watched;
}

void SetupModel::saveWatchedInstall(const std::optional<WatchedInstall>& value) {
    const auto key = QString::fromUtf8(kWatchedKey);
    if (!value) {
        ports_.settings->remove(key);
        return;
    }
    try {
        const auto text = value->encode();
        ports_.settings->setValue(key, QByteArray(text.data(), qsizetype(text.size())));
    } catch (...) {
        ports_.settings->remove(key);
    }
}

}  // namespace tarnelapp
