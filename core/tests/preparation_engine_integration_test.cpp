// PreparationEngine end to end with the real xorriso and mtools on Ubuntu-shaped fixture images.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "tarnelsetup/installer_layout.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/preparation_engine.h"
#include "tarneltesting/command.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/payload_builder.h"
#include "tarneltesting/preparation_run.h"
#include "tarneltesting/sample_records.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using tarneltesting::commandOutput;
using tarneltesting::failureOf;
using tarneltesting::FixtureLayout;
using tarneltesting::FixtureOptions;
using tarneltesting::Preparation;
using tarneltesting::readFile;
using tarneltesting::TempDir;
using tarneltesting::writeFile;

// Start sector and size in sectors of the GPT partition named "Appended3" (the GPT's third entry on a hybrid
// image, its second on a plain one), from xorriso's report.
std::pair<std::uint64_t, std::uint64_t> appendedPartition(const fs::path& image, const fs::path& scratch) {
    // Reads xorriso's plain system-area report. A 'GPT partname local :' line gives an entry
    // number and a name, and a later 'GPT start and size :' line with that number gives the start
    // and size. The text after each line's first colon is read with the entry number first.
    Cancellation cancellation;
    const std::string report =
        ToolRunner{"/usr/bin"}.run("xorriso", {"-indev", image.string(), "-report_system_area", "plain"},
                                   scratch, cancellation, true, 60);
    std::istringstream lines(report);
    // -1 matches no entry number, so start lines seen before the name Appended3 is found are
    // passed over.
    int appended = -1;
    for (std::string line; std::getline(lines, line);) {
        // With no colon, find returns npos and npos + 1 wraps to 0, so the whole line is read.
        std::istringstream fields(line.substr(line.find(':') + 1));
        int number = 0;
        fields >> number;
        if (line.rfind("GPT partname local :", 0) == 0) {
            std::string name;
            fields >> name;
            if (name == "Appended3") appended = number;
        } else if (line.rfind("GPT start and size :", 0) == 0 && number == appended) {
            std::uint64_t start = 0, size = 0;
            fields >> start >> size;
            return {start, size};
        }
    }
    // Returning {0, 0} when the partition is absent makes the size check in expectInstallerImage
    // fail.
    return {0, 0};
}

// The image's whole file tree, extracted and made writable so that the test folder can be removed.
fs::path extractTree(const fs::path& image, const fs::path& into) {
    Cancellation cancellation;
    ToolRunner{"/usr/bin"}.run("xorriso",
                               {"-osirrox", "on", "-indev", image.string(), "-extract", "/", into.string()},
                               into.parent_path(), cancellation, false, 300);
    // The top folder is handled after the loop, because recursive_directory_iterator visits only
    // what lies inside it.
    for (const auto& entry : fs::recursive_directory_iterator(into)) {
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    fs::permissions(into, fs::perms::owner_write, fs::perm_options::add);
    return into;
}

// Merges consecutive events of the same phase into one entry, so a phase that comes back after
// another phase appears twice.
std::vector<std::string> phasesInOrder(const std::vector<PreparationEvent>& events) {
    std::vector<std::string> phases;
    for (const auto& e : events) {
        if (phases.empty() || phases.back() != e.phase) phases.push_back(e.phase);
    }
    return phases;
}

// Checks everything a finished run must leave behind. The output has mode 0600 and a digest equal
// to openssl's. Its appended FAT partition holds the private documents. Its file tree has valid
// checksums and the expected edits, and the output folder holds nothing else.
void expectInstallerImage(Preparation& run, const PreparationResult& result, bool accessRecovery,
                          const std::string& name) {
    const fs::path output = run.outputFolder / "tarnel.iso";
    EXPECT_EQ(result.path, output.string()) << name;
    EXPECT_EQ(fs::status(output).permissions(), fs::perms(0600)) << name;
    // openssl dgst -r prints the hex digest first, so its first 64 characters are the SHA-256.
    const std::string dgst = commandOutput({"/usr/bin/openssl", "dgst", "-sha256", "-r", output.string()});
    EXPECT_EQ(result.sha256, dgst.substr(0, 64)) << name;
    EXPECT_EQ(static_cast<std::uint64_t>(result.bytes), fs::file_size(output)) << name;
    EXPECT_TRUE(result.fixture) << name;
    EXPECT_EQ(result.connectionMode, "corvane") << name;
    EXPECT_EQ(result.imageMode, accessRecovery ? "access-recovery" : "install") << name;

    // The appended 64 MiB FAT partition carries the private files, byte for byte.
    const auto [start, sectors] = appendedPartition(output, run.dir.path());
    // The reported sizes are in 512-byte sectors, so sectors times 512 is the partition's byte
    // size.
    EXPECT_EQ(sectors * 512, InstallerLayout::kFATImageSize) << name;
    const std::string offset = std::to_string(start * 512);
    EXPECT_EQ(
        commandOutput({"/usr/sbin/blkid", "-p", "-O", offset, "-o", "value", "-s", "LABEL", output.string()}),
        "CORVANE\n")
        << name;
    // mtools reads a FAT image at a byte offset inside a file when the image name ends with @@ and
    // that offset.
    const std::string fat = output.string() + "@@" + offset;
    EXPECT_EQ(commandOutput({"/usr/bin/mtype", "-i", fat, "::pairing.json"}),
              run.request.provisioningDocumentData())
        << name;
    const std::string listing = commandOutput({"/usr/bin/mdir", "-b", "-i", fat, "::"});
    // recovery.json is present exactly when the request carries access recovery.
    EXPECT_EQ(listing.find("recovery.json") != std::string::npos, accessRecovery) << name;
    if (accessRecovery) {
        EXPECT_EQ(commandOutput({"/usr/bin/mtype", "-i", fat, "::recovery.json"}),
                  run.request.recovery->recoveryDocumentData())
            << name;
    }

    // The file tree: every checksum holds, the edited files are the expected ones, only listed payload files.
    const fs::path tree = extractTree(output, run.dir / "tree");
    // A failing md5sum check is expected to surface as a throw from commandOutput.
    EXPECT_NO_THROW(commandOutput(
        {"/bin/sh", "-c", "cd '" + tree.string() + "' && /usr/bin/md5sum -c --quiet md5sum.txt"}))
        << name;
    // The boot menu and autoinstall document must equal what InstallerLayout produces from the
    // same inputs.
    EXPECT_EQ(readFile(tree / "boot" / "grub" / "grub.cfg"),
              InstallerLayout::rewriteBootMenu(tarneltesting::ubuntuBootMenu(), accessRecovery))
        << name;
    EXPECT_EQ(readFile(tree / "autoinstall.yaml"), InstallerLayout::autoinstallDocument(accessRecovery))
        << name;
    EXPECT_FALSE(fs::exists(tree / "corvane" / "helper" / tarneltesting::kStrayPayloadFile)) << name;
    EXPECT_TRUE(fs::exists(tree / "corvane" / "helper" / "installer" / "finish-install.sh")) << name;
    const auto info = parseJSON(readFile(tree / "corvane" / "build-info.json"));
    EXPECT_EQ(info.at("imageMode"), accessRecovery ? "access-recovery" : "install") << name;
    // The recorded fingerprint must equal one computed afresh from the payload folder.
    EXPECT_EQ(info.at("payloadFingerprint"),
              payloadFingerprint(verifyPayloadFolder(run.payload, run.cancellation)))
        << name;
    EXPECT_EQ(info.at("preparedAtUTC"), "2025-06-01T12:00:00Z") << name;
    EXPECT_EQ(info.at("developmentFixture"), true) << name;

    // The workspace and its parent folder stay owner-only.
    EXPECT_EQ(fs::status(run.workspace).permissions(), fs::perms(0700)) << name;
    EXPECT_EQ(fs::status(run.workspace.parent_path()).permissions(), fs::perms(0700)) << name;
    EXPECT_EQ(run.leftovers(), std::vector<std::string>{}) << name;
    // Exactly one entry, the image, is left in the output folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(run.outputFolder), fs::directory_iterator()), 1) << name;
}

TEST(PreparationEngineIntegrationTest, PreparesInstallerImages) {
    struct Row {
        const char* name;
        FixtureLayout layout;
        bool accessRecovery;
    };
    const std::vector<Row> rows{
        {"hybrid image", FixtureLayout::hybrid, false},
        {"plain image", FixtureLayout::plain, false},
        {"access recovery", FixtureLayout::hybrid, true},
    };
    for (const auto& row : rows) {
        Preparation run(FixtureOptions{.layout = row.layout});
        if (row.accessRecovery) run.request.recovery = tarneltesting::sampleRecovery();
        // One byte above the boundary is enough.
        const std::uint64_t needed = run.fixture.bytes + PreparationEngine::kSpareBytes;
        // The space check sees one byte more than the image size plus kSpareBytes; the failure
        // table shows that the boundary value itself is refused.
        run.engine.freeSpace = [needed](const fs::path&) { return needed + 1; };
        PreparationResult result;
        ASSERT_NO_THROW(result = run.prepare()) << row.name;

        // phasesInOrder merges repeats, so each phase must come in one unbroken run and in this
        // order.
        const std::vector<std::string> expectedPhases{
            "verifying_source", "checking_layout",  "verifying_payload", "writing_private_setup",
            "assembling_image", "verifying_export", "complete"};
        EXPECT_EQ(phasesInOrder(run.events), expectedPhases) << row.name;
        // The first event starts source verification at progress 0, and the last reports
        // completion at 1.
        EXPECT_EQ(run.events.front(), (PreparationEvent{"verifying_source", 0.0, std::nullopt})) << row.name;
        EXPECT_EQ(run.events.back(), (PreparationEvent{"complete", 1.0, std::nullopt})) << row.name;
        std::vector<std::optional<double>> exportProgress;
        for (const auto& e : run.events) {
            EXPECT_FALSE(e.code.has_value()) << row.name;
            if (e.phase == "verifying_export") exportProgress.push_back(e.progress);
            // Only source verification, export verification and completion carry progress; every
            // other phase leaves it absent.
            if (e.phase != "verifying_source" && e.phase != "verifying_export" && e.phase != "complete") {
                EXPECT_FALSE(e.progress.has_value()) << row.name << " " << e.phase;
            }
        }
        // Export verification first reports no progress and ends at 1, so it needs at least two
        // events.
        ASSERT_GE(exportProgress.size(), 2u) << row.name;
        EXPECT_FALSE(exportProgress.front().has_value()) << row.name;
        EXPECT_EQ(exportProgress.back(), 1.0) << row.name;
        expectInstallerImage(run, result, row.accessRecovery, row.name);
    }
}

TEST(PreparationEngineIntegrationTest, FailuresLeaveNothingBehind) {
    struct Row {
        const char* name;
        FixtureOptions options;
        std::function<void(Preparation&)> change;
        SetupFailure expected;
        bool workspaceMade;  // the failure comes after the private folders were made
    };
    auto noChange = [](Preparation&) {};
    // Layout and payload problems are found after the private workspace exists. The catalog,
    // digest, tools, space and expiry checks fail before it is made. Either way nothing may remain
    // in the workspace or the output folder.
    const std::vector<Row> rows{
        {"partition 3 is a real partition",
         {.layout = FixtureLayout::realPartitionThree},
         noChange,
         SetupFailure::unsupportedImage,
         true},
        {"disk information without the architecture",
         {.diskInfo = "Ubuntu-Server 24.04.3 LTS - Release"},
         noChange,
         SetupFailure::unsupportedImage,
         true},
        {"boot menu without a separator",
         {.bootMenu = "linux /casper/vmlinuz quiet\n"},
         noChange,
         SetupFailure::unsupportedImage,
         true},
        {"image not in the catalog",
         {},
         [](Preparation& p) { p.request.imageID = "ubuntu-24.04.3-arm64"; },
         SetupFailure::unsupportedImage,
         false},
        {"wrong digest",
         {},
         [](Preparation& p) { p.engine.catalog[0].sha256 = std::string(64, '0'); },
         SetupFailure::checksumMismatch,
         false},
        {"tools missing",
         {},
         [](Preparation& p) { p.engine.tools = ToolRunner{p.dir / "no-tools"}; },
         SetupFailure::missingTools,
         false},
        {"free space exactly at the boundary",
         {},
         [](Preparation& p) {
             // Free space equal to the image size plus kSpareBytes is refused, so strictly more is
             // needed.
             const std::uint64_t boundary = p.fixture.bytes + PreparationEngine::kSpareBytes;
             p.engine.freeSpace = [boundary](const fs::path&) { return boundary; };
         },
         SetupFailure::insufficientSpace,
         false},
        {"ticket expires during the source digest",
         {},
         [](Preparation& p) {
             // The counter lives in a shared_ptr so every copy of the std::function shares it. The
             // first reading gives the sample time and each later one is two hours on, so a check
             // after the source digest finds the time past its limit.
             auto calls = std::make_shared<int>(0);
             p.engine.clock = [calls] {
                 return tarneltesting::sampleNow() + std::chrono::hours((*calls)++ == 0 ? 0 : 2);
             };
         },
         SetupFailure::expiredTicket,
         false},
        {"flipped payload byte",
         {},
         [](Preparation& p) {
             // Writes bytes that differ from those the manifest's digest covers.
             writeFile(p.payload / "installer" / "prepare-install.py", "print('prepare instalL')\n");
         },
         SetupFailure::corruptPayload,
         true},
    };
    for (const auto& row : rows) {
        Preparation run(row.options);
        row.change(run);
        EXPECT_EQ(failureOf([&] { run.prepare(); }), row.expected) << row.name;
        // Whether the workspace exists afterwards shows the stage at which the failure came.
        EXPECT_EQ(fs::exists(run.workspace), row.workspaceMade) << row.name;
        EXPECT_EQ(run.leftovers(), std::vector<std::string>{}) << row.name;
        EXPECT_TRUE(fs::is_empty(run.outputFolder)) << row.name;
    }
}

TEST(PreparationEngineIntegrationTest, ExistingOutputIsLeftUntouched) {
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> place;
    };
    const std::vector<Row> rows{
        {"a file", [](const fs::path& output) { writeFile(output, "mine"); }},
        {"a dangling symbolic link",
         [](const fs::path& output) { fs::create_symlink("/nonexistent/target", output); }},
    };
    for (const auto& row : rows) {
        Preparation run;
        const fs::path output = run.outputFolder / "tarnel.iso";
        // A dangling link counts as existing output even though fs::exists follows it and reports
        // false.
        row.place(output);
        EXPECT_EQ(failureOf([&] { run.prepare(); }), SetupFailure::outputExists) << row.name;
        EXPECT_TRUE(run.events.empty()) << row.name << ": nothing was read";
        EXPECT_FALSE(fs::exists(run.workspace)) << row.name;
        // The placed entry is unchanged, whether it is the link or the file holding "mine".
        EXPECT_TRUE(fs::is_symlink(output) || readFile(output) == "mine") << row.name;
    }
}

TEST(PreparationEngineIntegrationTest, OutputAppearingDuringTheRunIsNotReplaced) {
    Preparation run;
    const fs::path output = run.outputFolder / "tarnel.iso";
    auto handler = [&](const PreparationEvent& e) {
        // Plants a file at the output name once assembling starts; at the end the engine must
        // refuse to replace it.
        if (e.phase == "assembling_image" && !fs::exists(output)) writeFile(output, "someone else's");
    };
    EXPECT_EQ(failureOf([&] { run.engine.prepare(run.request, run.cancellation, handler); }),
              SetupFailure::outputExists);
    EXPECT_EQ(readFile(output), "someone else's");
    EXPECT_EQ(run.leftovers(), std::vector<std::string>{});
}

TEST(PreparationEngineIntegrationTest, CancellingDuringTheAssemblingRun) {
    Preparation run;
    std::thread canceller;
    auto handler = [&](const PreparationEvent& e) {
        if (e.phase != "assembling_image") return;
        // Cancel once xorriso has begun to write the new image.
        canceller = std::thread([&] {
            // Polls each millisecond for an image.iso inside any subfolder of the output folder,
            // and cancels once it appears or after 30 seconds.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            auto started = [&] {
                for (const auto& entry : fs::directory_iterator(run.outputFolder)) {
                    if (fs::exists(entry.path() / "image.iso")) return true;
                }
                return false;
            };
            while (!started() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            run.cancellation.cancel();
        });
    };
    EXPECT_EQ(failureOf([&] { run.engine.prepare(run.request, run.cancellation, handler); }),
              SetupFailure::cancelled);
    // Joined before the checks, since the thread refers to run by reference and a joinable
    // std::thread must not be destroyed.
    canceller.join();
    EXPECT_EQ(run.leftovers(), std::vector<std::string>{});
    // The partial image in its subfolder of the output folder is removed too.
    EXPECT_TRUE(fs::is_empty(run.outputFolder));
}

TEST(PreparationEngineIntegrationTest, SourceChangedAfterItsDigestIsNeverBuilt) {
    const std::string verifiedInfo = FixtureOptions{}.diskInfo;
    // Every run reads the open verified file (ToolRunnerTest.InheritedFileReachesThatRunAlone shows the tools
    // do too); the identity check after the last read then refuses both: an overwrite changed the bytes read,
    // and a swap by name unlinked the verified file, which moves its change time.
    struct Row {
        const char* name;
        bool inPlace;  // overwrite the verified file itself, rather than put another file under its name
        SetupFailure expected;
    };
    const std::vector<Row> rows{
        {"another image put under the name", false, SetupFailure::checksumMismatch},
        {"the verified image overwritten in place", true, SetupFailure::checksumMismatch},
    };
    for (const auto& row : rows) {
        Preparation run;
        // A good image in its own right, which passes every layout check.
        const auto other =
            tarneltesting::buildUbuntuFixture(run.dir / "other.iso", {.diskInfo = verifiedInfo + " SWAPPED"});
        bool changed = false;
        auto handler = [&](const PreparationEvent& e) {
            // Acts once, at the first layout-checking event, after the source digest has been
            // taken.
            if (e.phase != "checking_layout" || changed) return;
            changed = true;
            if (row.inPlace) {
                // Opening with in and out writes over the file without truncating it, so the file
                // itself remains and only its bytes change.
                std::ofstream(run.fixture.path, std::ios::binary | std::ios::in | std::ios::out)
                    << readFile(other.path);
            } else {
                // rename puts a different file under the name and unlinks the verified one.
                fs::rename(other.path, run.fixture.path);
            }
        };
        EXPECT_EQ(failureOf([&] { run.engine.prepare(run.request, run.cancellation, handler); }),
                  row.expected)
            << row.name;
        // Shows the handler really ran, so the expected failure cannot come from the change never
        // happening.
        ASSERT_TRUE(changed) << row.name;
        EXPECT_EQ(run.leftovers(), std::vector<std::string>{}) << row.name;
        EXPECT_TRUE(fs::is_empty(run.outputFolder)) << row.name;
    }
}

TEST(PreparationEngineIntegrationTest, VerifySourceChecksTheDigest) {
    TempDir dir;
    const auto fixture =
        tarneltesting::buildUbuntuFixture(dir / "ubuntu.iso", {.layout = FixtureLayout::plain});
    // The catalog row carries the fixture's own digest, so the first check must pass.
    UbuntuImage row = tarneltesting::fixtureCatalogRow(fixture);
    Cancellation cancellation;
    std::vector<PreparationEvent> events;
    auto collect = [&](const PreparationEvent& e) { events.push_back(e); };
    EXPECT_EQ(failureOf([&] { PreparationEngine::verifySource(fixture.path, row, cancellation, collect); }),
              std::nullopt);
    EXPECT_EQ(events.front(), (PreparationEvent{"verifying_source", 0.0, std::nullopt}));
    // A passing run reports verifying_source from 0 through 1.
    EXPECT_EQ(events.back(), (PreparationEvent{"verifying_source", 1.0, std::nullopt}));
    // Changing the first hex character keeps the digest's shape but makes it wrong.
    row.sha256[0] = row.sha256[0] == 'a' ? 'b' : 'a';
    EXPECT_EQ(failureOf([&] { PreparationEngine::verifySource(fixture.path, row, cancellation, collect); }),
              SetupFailure::checksumMismatch);
    // A symbolic link to a good image is refused as unsupported rather than followed.
    fs::create_symlink(fixture.path, dir / "link.iso");
    EXPECT_EQ(
        failureOf([&] { PreparationEngine::verifySource(dir / "link.iso", row, cancellation, collect); }),
        SetupFailure::unsupportedImage);
    // A missing file is a platform error, std::system_error, not a SetupFailure.
    EXPECT_THROW(PreparationEngine::verifySource(dir / "missing.iso", row, cancellation, collect),
                 std::system_error);
}

}  // namespace
}  // namespace tarnelsetup
