// The step list of a preparation run as values: its fixed rows, the weights that make the overall fraction,
// and which step a preparation phase belongs to. Pure functions; the model moves the steps (setup_model.h).
#pragma once

#include <string_view>
#include <vector>

#include "tarnelapp/work_step.h"

namespace tarnelapp {

// download and prepare, then write, verify and eject when a USB is written; all waiting, no progress. The
// download row's title says whether the catalog image is downloaded or the user's own image is checked.
std::vector<WorkStep> makeStepList(bool downloadsUbuntu, bool writesUSB);

// A step's share of the whole run; 0 for an id that is not one of the five.
double stepWeight(const QString& id);

// Done steps count their weight, running ones weight × progress (none without progress), the rest nothing;
// over the weights of the steps present, at most 1; 0 when they weigh nothing.
double overallProgress(const std::vector<WorkStep>& steps);

// "download" for the phases of the download and the source check, else "prepare".
QString stepForPhase(std::string_view phase);

}  // namespace tarnelapp
