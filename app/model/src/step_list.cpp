/*
 * Builds the ordered step list for a run and turns it into one weighted progress figure.
 * makeStepList always yields download and prepare, and adds write, verify and eject only when a
 * USB is written. overallProgress weighs each step through stepWeight from kWeights. stepForPhase
 * sends a stage phase name to either download or prepare.
 */
#include "tarnelapp/step_list.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarnelapp {

namespace {

// The five weights sum to 1.0. Without the USB steps the total is 0.45, and overallProgress
// divides by it.
constexpr std::array<std::pair<std::string_view, double>, 5> kWeights{{
    {"download", 0.35},
    {"prepare", 0.10},
    {"write", 0.40},
    {"verify", 0.13},
    {"eject", 0.02},
}};

constexpr std::array<std::string_view, 4> kDownloadPhases{"downloading", "verifying_download",
                                                          "verifying_source", "checking_layout"};

WorkStep waiting(const char* id, const char* title) {
    return WorkStep{QString::fromUtf8(id), QString::fromUtf8(title), StepState::waiting, std::nullopt};
}

}  // namespace

std::vector<WorkStep> makeStepList(bool downloadsUbuntu, bool writesUSB) {
    std::vector<WorkStep> steps{
        waiting("download", downloadsUbuntu ? "Download Ubuntu" : "Check your Ubuntu image"),
        waiting("prepare", "Create the installer"),
    };
    if (writesUSB) {
        steps.push_back(waiting("write", "Write the USB"));
        steps.push_back(waiting("verify", "Check the USB"));
        steps.push_back(waiting("eject", "Eject"));
    }
    return steps;
}

double stepWeight(const QString& id) {
    const auto key = id.toStdString();
    for (const auto& [name, weight] : kWeights) {
        if (name == key) return weight;
    }
    // An id missing from kWeights weighs 0, so it never moves the figure.
    return 0;
}

double overallProgress(const std::vector<WorkStep>& steps) {
    double total = 0;
    double achieved = 0;
    for (const auto& step : steps) {
        const double weight = stepWeight(step.id);
        total += weight;
        if (step.state == StepState::done) {
            achieved += weight;
        } else if (step.state == StepState::running && step.progress) {
            achieved += weight * *step.progress;
        }
    }
    // An empty list, or one with only unknown ids, gives 0 instead of dividing by zero. Example
    // without a USB: download done and prepare running at 0.5 gives (0.35 + 0.05) / 0.45 ≈ 0.89.
    // The cap at 1.0 holds even if a progress value goes past 1.
    if (!(total > 0)) return 0;
    return std::min(achieved / total, 1.0);
}

QString stepForPhase(std::string_view phase) {
    const bool download =
        std::find(kDownloadPhases.begin(), kDownloadPhases.end(), phase) != kDownloadPhases.end();
    // Any phase outside kDownloadPhases, including unknown ones, counts toward prepare.
    return QString::fromUtf8(download ? "download" : "prepare");
}

}  // namespace tarnelapp
