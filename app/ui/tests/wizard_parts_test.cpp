/*
 * Checks wizardParts, which turns WizardFacts into the WizardParts the wizard screen shows.
 * PrintTo sits in the types' namespace, so googletest finds it by argument lookup and prints every
 * part of a failing comparison. Each row is a pair of edits: one to the base facts and one to the
 * parts expected from them.
 */
#include "tarnelsetupui/wizard_parts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnelsetup::ui {

// Names every part when a row fails.
void PrintTo(const WizardParts& p, std::ostream* out) {
    *out << "{view " << p.stepView.toStdString() << ", track " << p.trackStep << ", enabled "
         << p.controlsEnabled << ", nameHint " << p.nameHint << ", reinstallHint " << p.reinstallHint
         << ", wifiHint " << p.wifiHint << ", note " << p.note << ", driveList " << p.driveList
         << ", noDriveRow " << p.noDriveRow << ", summary " << p.optionsSummary << ", open " << p.optionsOpen
         << ", chevron " << p.chevronRotation << ", ownImage " << p.ownImage << ", repeat " << p.repeatEnabled
         << "}";
}

namespace {

using tarnelapp::WizardStep;

// The base is the name step with three drives and nothing typed, and it expects the "name" view
// with the no-drive row hidden. A row spells out only what it changes, so an empty expected edit
// means the base parts.
TEST(WizardParts, FollowTheModel) {
    // Each row changes the facts of a fresh name step (nothing typed, three drives) and the parts expected.
    struct Row {
        std::string name;
        std::function<void(WizardFacts&)> facts;
        std::function<void(WizardParts&)> expected;
    };
    const std::vector<Row> rows{
        {"fresh name step", [](WizardFacts&) {}, [](WizardParts&) {}},
        {"outside the wizard", [](WizardFacts& f) { f.step.reset(); },
         [](WizardParts& p) { p.stepView = ""; }},
        {"network step", [](WizardFacts& f) { f.step = WizardStep::network; },
         [](WizardParts& p) {
             // A step sets both the view name and its place on the progress track: network is 1
             // and drive is 2.
             p.stepView = "network";
             p.trackStep = 1;
         }},
        {"drive step", [](WizardFacts& f) { f.step = WizardStep::drive; },
         [](WizardParts& p) {
             p.stepView = "drive";
             p.trackStep = 2;
         }},
        {"busy", [](WizardFacts& f) { f.busy = true; }, [](WizardParts& p) { p.controlsEnabled = false; }},
        {"a valid name hides the hint",
         [](WizardFacts& f) {
             // A valid name that lets the step continue leaves every part as it is in the base.
             f.targetName = "Office PC";
             f.canContinue = true;
         },
         [](WizardParts&) {}},
        {"a name of 101 characters shows it", [](WizardFacts& f) { f.targetName = QString(101, 'a'); },
         [](WizardParts& p) { p.nameHint = true; }},
        {"Tarnels listed", [](WizardFacts& f) { f.hasTarnels = true; },
         [](WizardParts& p) { p.reinstallHint = true; }},
        {"a Wi-Fi problem", [](WizardFacts& f) { f.wifiProblem = true; },
         [](WizardParts& p) { p.wifiHint = true; }},
        {"a note", [](WizardFacts& f) { f.hasNote = true; }, [](WizardParts& p) { p.note = true; }},
        {"an image file hides the drive list", [](WizardFacts& f) { f.saveImageFileInstead = true; },
         [](WizardParts& p) { p.driveList = false; }},
        {"no drive", [](WizardFacts& f) { f.driveCount = 0; }, [](WizardParts& p) { p.noDriveRow = true; }},
        {"options open", [](WizardFacts& f) { f.showOptions = true; },
         [](WizardParts& p) {
             // Opening the options hides the summary, shows the panel and turns the chevron 90
             // degrees.
             p.optionsSummary = false;
             p.optionsOpen = true;
             p.chevronRotation = 90;
         }},
        {"own image", [](WizardFacts& f) { f.downloadUbuntu = false; },
         [](WizardParts& p) { p.ownImage = true; }},
        {"the disk is not erased without asking", [](WizardFacts& f) { f.automaticInstallArmed = false; },
         [](WizardParts& p) { p.repeatEnabled = false; }},
    };
    for (const auto& row : rows) {
        WizardFacts facts;
        facts.step = WizardStep::name;
        facts.driveCount = 3;
        // Both edits run after the base is filled in, so a row can override any base value, as "no
        // drive" does with driveCount.
        row.facts(facts);
        WizardParts expected;
        expected.stepView = "name";
        expected.noDriveRow = false;
        row.expected(expected);
        // The parts compare as a whole, so one wrong field fails the row and PrintTo names all of
        // them.
        EXPECT_EQ(wizardParts(facts), expected) << row.name;
    }
}

}  // namespace
}  // namespace tarnelsetup::ui
