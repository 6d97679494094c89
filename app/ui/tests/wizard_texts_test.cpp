/*
 * Tests the pure text and rule functions of the setup wizard's screens: the footer's button titles
 * and note for each step and mode, when the primary button and an error show, the step headings,
 * the options summary, and the network row's fill and password-visibility controls. Most cases are
 * table rows run through the functions in a loop. Each row's name is streamed into its failure
 * message, so a failing case names itself.
 */
#include "tarnelsetupui/wizard_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelsetup::ui {
namespace {

using tarnelapp::SetupMode;
using tarnelapp::WizardStep;

// One row fixes three independent answers: the secondary title depends on step and mode, the
// primary title on step and the image-file choice, and the note on step, blocking reason and
// image-file choice.
TEST(WizardTexts, FooterPerModeAndStep) {
    struct Row {
        std::string name;
        WizardStep step;
        SetupMode mode;
        bool saveImage;
        std::optional<QString> blocking;
        QString secondary;
        QString primary;
        QString note;
    };
    // Rows expect this note on the drive step for both new and reinstall mode while writing a USB
    // and nothing blocks, so the mode does not change it.
    const QString usbNote = "About 10 minutes · asks for this computer's password once";
    // The second row shows a blocking reason is ignored off the drive step; on the drive step it
    // replaces the note, even for an image file, whose unblocked note is empty. Only in reinstall
    // mode does the network step offer Cancel instead of Back.
    const std::vector<Row> rows{
        {"new name", WizardStep::name, SetupMode::new_, false, std::nullopt, "Cancel", "Continue", ""},
        {"new name, reason ignored", WizardStep::name, SetupMode::new_, false, QString("Choose a USB drive."),
         "Cancel", "Continue", ""},
        {"new network", WizardStep::network, SetupMode::new_, false, std::nullopt, "Back", "Continue", ""},
        {"reinstall network", WizardStep::network, SetupMode::reinstall, false, std::nullopt, "Cancel",
         "Continue", ""},
        {"new drive, USB", WizardStep::drive, SetupMode::new_, false, std::nullopt, "Back",
         "Erase and Write USB", usbNote},
        {"reinstall drive, USB", WizardStep::drive, SetupMode::reinstall, false, std::nullopt, "Back",
         "Erase and Write USB", usbNote},
        {"drive, image file", WizardStep::drive, SetupMode::new_, true, std::nullopt, "Back",
         "Save Installer Image…", ""},
        {"drive, blocked", WizardStep::drive, SetupMode::new_, false, QString("Choose a USB drive."), "Back",
         "Erase and Write USB", "Choose a USB drive."},
        {"drive, image file blocked", WizardStep::drive, SetupMode::new_, true,
         QString("Choose your Ubuntu image."), "Back", "Save Installer Image…", "Choose your Ubuntu image."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(secondaryButtonTitle(row.step, row.mode), row.secondary) << row.name;
        EXPECT_EQ(primaryButtonTitle(row.step, row.saveImage), row.primary) << row.name;
        EXPECT_EQ(wizardNote(row.step, row.blocking, row.saveImage), row.note) << row.name;
    }
}

// Of the pairs tried, primaryButtonEnabled is true only for (true, false); showsWizardError needs
// both a non-empty message and true; addNetworkEnabled accepts 7 but not 8 or 9, so its limit lies
// between seven and eight.
TEST(WizardTexts, EnabledAndErrorRules) {
    EXPECT_TRUE(primaryButtonEnabled(true, false));
    EXPECT_FALSE(primaryButtonEnabled(true, true));
    EXPECT_FALSE(primaryButtonEnabled(false, false));
    EXPECT_TRUE(showsWizardError("Failed.", true));
    EXPECT_FALSE(showsWizardError("Failed.", false));
    EXPECT_FALSE(showsWizardError("", true));
    EXPECT_TRUE(addNetworkEnabled(7));
    EXPECT_FALSE(addNetworkEnabled(8));
    EXPECT_FALSE(addNetworkEnabled(9));
}

// The network title names the computer in both modes, but as a question only for a new setup.
// driveSubtitle turns 32'000'000'000 bytes into "32 GB", decimal gigabytes, joined to the bus with
// " · ".
TEST(WizardTexts, Headings) {
    EXPECT_EQ(networkStepTitle(SetupMode::new_, "Office PC"), "How will Office PC connect?");
    EXPECT_EQ(networkStepTitle(SetupMode::reinstall, "Office PC"), "Reinstall Office PC");
    EXPECT_TRUE(networkStepDetail(SetupMode::new_).contains("saved on this computer"));
    EXPECT_TRUE(networkStepDetail(SetupMode::reinstall).startsWith("The PC is erased and set up again."));
    EXPECT_EQ(driveStepTitle(false), "Choose the USB drive");
    EXPECT_EQ(driveStepTitle(true), "Save an installer image");
    EXPECT_TRUE(driveStepDetail(false).contains("this computer's own disks"));
    EXPECT_EQ(driveSubtitle({"sdb", "SanDisk Cruzer", 32'000'000'000, "USB", 7}), "32 GB · USB");
    // A stick's firmware names it: a line break or a direction override must not reach the row as such.
    EXPECT_EQ(driveRowName({"sdb", "San\nDisk\u202E\u2067 Cruzer", 32'000'000'000, "USB", 7}), "San Disk Cruzer");
}

// optionsSummary joins computer type, image source and lifetime with " · ": 1 hour reads "1 hour",
// 24 "1 day", 72 "3 days" and 168 "7 days". With no architecture the type part is dropped
// entirely, separator included.
TEST(WizardTexts, OptionsSummary) {
    struct Row {
        std::string name;
        std::optional<std::string> architecture;
        bool download;
        qint64 hours;
        QString expected;
    };
    const std::vector<Row> rows{
        {"defaults", "amd64", true, 24, "Intel or AMD · Ubuntu from Canonical · works for 1 day"},
        {"arm, own image", "arm64", false, 1, "ARM · Your Ubuntu image · works for 1 hour"},
        {"week", "amd64", true, 168, "Intel or AMD · Ubuntu from Canonical · works for 7 days"},
        {"unknown image", std::nullopt, true, 72, "Ubuntu from Canonical · works for 3 days"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(optionsSummary(row.architecture, row.download, row.hours), row.expected) << row.name;
    }
    // Only the label carries "(most PCs)"; the summary uses the short "Intel or AMD".
    EXPECT_EQ(computerTypeLabel("amd64"), "Intel or AMD (most PCs)");
    EXPECT_EQ(computerTypeLabel("arm64"), "ARM");
    EXPECT_EQ(localImageText(std::nullopt), "No image chosen");
    // A chosen image shows as its file name alone, without the directories.
    EXPECT_EQ(localImageText(std::filesystem::path("/home/a/ubuntu-24.04.iso")), "ubuntu-24.04.iso");
    EXPECT_EQ(diskNote(true), "The PC's internal disk is erased when it starts from this USB.");
    EXPECT_EQ(diskNote(false), "You'll choose the disk on the PC's screen.");
}

// showsFillFromComputer is true only when the fill is offered, the row's password is empty, and
// its SSID is non-empty and equals the current network exactly, case included. Each row after the
// first breaks one of these conditions.
TEST(WizardTexts, FillFromComputerAndEye) {
    struct Row {
        std::string name;
        bool offers;
        QString ssid;
        QString password;
        std::optional<QString> current;
        bool expected;
    };
    const std::vector<Row> rows{
        {"matching row", true, "Home", "", QString("Home"), true},
        {"password typed", true, "Home", "s", QString("Home"), false},
        {"empty name", true, "", "", QString(""), false},
        {"other network", true, "Home", "", QString("Office"), false},
        {"case differs", true, "Home", "", QString("home"), false},
        {"no current network", true, "Home", "", std::nullopt, false},
        {"not offered", false, "Home", "", QString("Home"), false},
    };
    for (const auto& row : rows) {
        // A fresh row each time with only ssid and password set, so no state carries over between
        // cases.
        tarnelapp::NetworkRow network;
        network.ssid = row.ssid;
        network.password = row.password;
        EXPECT_EQ(showsFillFromComputer(row.offers, network, row.current), row.expected) << row.name;
    }
    // With true both functions give the hide form (slashed eye, "Hide password"), with false the
    // show form.
    EXPECT_EQ(eyeSymbol(true), "eye.slash");
    EXPECT_EQ(eyeSymbol(false), "eye");
    EXPECT_EQ(eyeLabel(true), "Hide password");
    EXPECT_EQ(eyeLabel(false), "Show password");
}

}  // namespace
}  // namespace tarnelsetup::ui
