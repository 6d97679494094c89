/*
 * Tests payload verification, copying and fingerprinting. Each ManifestAndFileRules row starts
 * from a standard payload folder made by buildPayloadFolder and lets a lambda change the folder
 * and return new manifest text. It then runs PreparationEngine::verifyPayload and compares the
 * SetupFailure raised, if any. The rules covered are the manifest's size limits, path shape,
 * digest shape, that each entry is a regular file, and that its bytes match. The later tests cover
 * the returned manifest, platform errors, cancellation, the permissions of the copied tree, and a
 * fingerprint that ignores key order and whitespace.
 */
#include "tarnelsetup/payload.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <system_error>

#include "tarnelsetup/preparation_engine.h"
#include "tarnelsetup/setup_failure.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/payload_builder.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using tarneltesting::buildPayloadFolder;
using tarneltesting::failureOf;
using tarneltesting::sha256Hex;
using tarneltesting::TempDir;
using tarneltesting::writeFile;
using tarneltesting::writeManifestText;
using Manifest = nlohmann::ordered_json;

// std::map iterates in key order, so the ordered_json this builds has its keys sorted.
Manifest asJSON(const std::map<std::string, std::string>& manifest) {
    Manifest json = Manifest::object();
    for (const auto& [path, digest] : manifest) json[path] = digest;
    return json;
}

// Converts through unsigned char because std::toupper on a negative char value is undefined.
std::string upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(PayloadTest, ManifestAndFileRules) {
    struct Row {
        const char* name;
        // Changes the folder and returns the manifest text to write.
        std::function<std::string(const fs::path& folder, Manifest manifest)> change;
        // std::nullopt means verification must pass.
        std::optional<SetupFailure> expected;
    };
    const std::string diagnostics = "tarnel_diagnostics.py";
    // Returns a fresh manifest of count entries under many/, each file holding its own index as
    // text and listed with that text's digest. Because each listed digest is correct, only the
    // entry count can make verification fail.
    auto many = [](const fs::path& folder, int count) {
        Manifest manifest = Manifest::object();
        fs::create_directory(folder / "many");
        for (int i = 0; i < count; ++i) {
            const std::string path = "many/file" + std::to_string(i);
            writeFile(folder / path, std::to_string(i));
            manifest[path] = sha256Hex(std::to_string(i));
        }
        return manifest.dump();
    };
    // Boundary pairs: 64 listed files pass and 65 fail, and manifest text of 16383 bytes passes
    // while 16384 fails. The padding is trailing spaces, which JSON allows.
    const std::vector<Row> rows{
        {"standard payload", [](auto, Manifest m) { return m.dump(); }, std::nullopt},
        {"64 entries", [&](auto folder, Manifest) { return many(folder, 64); }, std::nullopt},
        {"65 entries", [&](auto folder, Manifest) { return many(folder, 65); }, SetupFailure::corruptPayload},
        {"no entry", [](auto, Manifest) { return std::string("{}"); }, SetupFailure::corruptPayload},
        {"dot piece and double slash pass",
         [](auto, Manifest m) {
             // The only listed entry is a real file reached through a './' piece and a doubled
             // slash, which must resolve to that file.
             Manifest out = Manifest::object();
             out["./installer//prepare-install.py"] = m["installer/prepare-install.py"];
             return out.dump();
         },
         std::nullopt},
        {"parent piece",
         [](auto folder, Manifest m) {
             // A '..' piece is refused even though this one leads back inside the folder to a file
             // whose digest matches.
             m["installer/../tarnel_diagnostics.py"] = m["tarnel_diagnostics.py"];
             (void)folder;
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"trailing parent piece",
         [](auto, Manifest m) {
             // Sixty-four 'a' characters make a well-formed digest, so only the path can cause the
             // failure.
             m["installer/.."] = std::string(64, 'a');
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"escape upwards",
         [](auto, Manifest m) {
             m["installer/../../etc/passwd"] = std::string(64, 'a');
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"absolute path",
         [](auto, Manifest m) {
             m["/etc/passwd"] = std::string(64, 'a');
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"backslash",
         [](auto folder, Manifest m) {
             // The file really exists under a name with a backslash and its digest is correct, so
             // the backslash alone is refused.
             writeFile(folder / "a\\b", "x");
             m["a\\b"] = sha256Hex("x");
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"upper-case digest",
         [&](auto, Manifest m) {
             // The same digest in upper-case hex fails, so only lower-case hex is accepted.
             m[diagnostics] = upper(m[diagnostics].template get<std::string>());
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"63-character digest",
         [&](auto, Manifest m) {
             // Dropping one character leaves 63, one short of the required length.
             m[diagnostics] = m[diagnostics].template get<std::string>().substr(1);
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"symbolic link to a valid file",
         [&](auto folder, Manifest m) {
             // The link points to a listed file with the same digest, so the refusal can come only
             // from the entry being a link.
             fs::create_symlink(folder / diagnostics, folder / "link.py");
             m["link.py"] = m[diagnostics];
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"a folder",
         [](auto, Manifest m) {
             // installer is a folder in the payload, and a folder is refused even with a
             // well-formed digest.
             m["installer"] = std::string(64, 'a');
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"one changed byte",
         [&](auto folder, Manifest m) {
             // Replaces the script's bytes while the manifest keeps the digest of the original
             // bytes.
             writeFile(folder / diagnostics, "import sys\nprint('diagnostics', sys.argv[1:])!");
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"not an object", [](auto, Manifest) { return std::string("[]"); }, SetupFailure::corruptPayload},
        {"digest not a string",
         [&](auto, Manifest m) {
             // A number where the digest string belongs.
             m[diagnostics] = 1;
             return m.dump();
         },
         SetupFailure::corruptPayload},
        {"malformed JSON", [](auto, Manifest m) { return m.dump().substr(1); }, SetupFailure::corruptPayload},
        {"16383 bytes pass",
         [](auto, Manifest m) {
             // Assumes the compact dump of the standard manifest is shorter than the target
             // length, since the padding count is unsigned.
             std::string text = m.dump();
             return text + std::string(16383 - text.size(), ' ');
         },
         std::nullopt},
        {"16384 bytes fail",
         [](auto, Manifest m) {
             std::string text = m.dump();
             return text + std::string(16384 - text.size(), ' ');
         },
         SetupFailure::corruptPayload},
    };
    // Each row gets a fresh temporary folder, so one row's changes never reach the next.
    for (const auto& row : rows) {
        TempDir dir;
        const fs::path folder = dir / "payload";
        // The map returned holds path and digest for each file written; the row receives it as
        // JSON and returns the text that replaces the manifest.
        const auto manifest = buildPayloadFolder(folder);
        writeManifestText(folder, row.change(folder, asJSON(manifest)));
        Cancellation cancellation;
        const PreparationEngine engine{ToolRunner{"/usr/bin"}, folder, dir / "work", {}};
        // failureOf gives the SetupFailure the call raised, or nullopt when the call returned
        // normally.
        EXPECT_EQ(failureOf([&] { engine.verifyPayload(cancellation); }), row.expected) << row.name;
    }
}

TEST(PayloadTest, VerifiedManifestIsReturned) {
    TempDir dir;
    const auto manifest = buildPayloadFolder(dir.path());
    Cancellation cancellation;
    // The returned manifest equals the one written. The stray file buildPayloadFolder leaves in
    // the folder is absent from it, so unlisted files are ignored rather than refused.
    EXPECT_EQ(verifyPayloadFolder(dir.path(), cancellation), manifest);
    EXPECT_EQ(manifest.count(tarneltesting::kStrayPayloadFile), 0u);
}

TEST(PayloadTest, MissingFilesArePlatformErrors) {
    TempDir dir;
    Cancellation cancellation;
    // A missing manifest and a missing listed file raise std::system_error, not a SetupFailure,
    // which keeps platform errors apart from content that breaks the rules.
    EXPECT_THROW(verifyPayloadFolder(dir.path(), cancellation), std::system_error) << "no manifest";
    auto manifest = buildPayloadFolder(dir.path());
    fs::remove(dir / "installer" / "prepare-install.py");
    EXPECT_THROW(verifyPayloadFolder(dir.path(), cancellation), std::system_error) << "listed file missing";
}

TEST(PayloadTest, CancelledDuringTheFileDigests) {
    TempDir dir;
    buildPayloadFolder(dir.path());
    Cancellation cancellation;
    // Cancelled before the call, so the cancellation check during the file digests stops it.
    cancellation.cancel();
    EXPECT_EQ(failureOf([&] { verifyPayloadFolder(dir.path(), cancellation); }), SetupFailure::cancelled);
}

TEST(PayloadTest, CopyTakesExactlyTheListedFiles) {
    TempDir dir;
    const fs::path folder = dir / "payload";
    const fs::path work = dir / "work";
    fs::create_directory(work);
    const auto manifest = buildPayloadFolder(folder);
    // copyPayload places the listed files under work/corvane/helper.
    copyPayload(folder, manifest, work);

    const fs::path helper = work / "corvane" / "helper";
    std::vector<std::string> copied;
    // Only regular files are collected. Compared after sorting with the manifest's sorted keys,
    // they show that no unlisted file was copied and no listed one is missing.
    for (const auto& entry : fs::recursive_directory_iterator(helper)) {
        if (entry.is_regular_file()) copied.push_back(fs::relative(entry.path(), helper).string());
    }
    std::sort(copied.begin(), copied.end());
    std::vector<std::string> listed;
    for (const auto& [path, digest] : manifest) listed.push_back(path);
    EXPECT_EQ(copied, listed);
    for (const auto& file : tarneltesting::standardPayloadFiles()) {
        EXPECT_EQ(tarneltesting::readFile(helper / file.path), file.bytes) << file.path;
        // The owner-execute bit is set exactly on the files marked executable.
        EXPECT_EQ(fs::status(helper / file.path).permissions() & fs::perms::owner_exec,
                  file.executable ? fs::perms::owner_exec : fs::perms::none)
            << file.path;
    }
    // Both folders the copy creates are owner-only, mode 0700.
    EXPECT_EQ(fs::status(work / "corvane").permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(helper).permissions(), fs::perms(0700));
}

TEST(PayloadTest, FingerprintIsTheDigestOfTheSortedCompactManifest) {
    // The fingerprint is the SHA-256 of the compact JSON with keys sorted and '/' escaped, as
    // writeJSON writes it, so a/x.py comes before b.sh.
    const PayloadManifest manifest{{"b.sh", "22"}, {"a/x.py", "11"}};
    EXPECT_EQ(payloadFingerprint(manifest), sha256Hex(R"({"a\/x.py":"11","b.sh":"22"})"));

    // The same payload with its manifest keys in two orders.
    TempDir dir;
    auto files = buildPayloadFolder(dir.path());
    Cancellation cancellation;
    Manifest forward = asJSON(files);
    Manifest backward = Manifest::object();
    for (auto it = files.rbegin(); it != files.rend(); ++it) backward[it->first] = it->second;
    // Guards the test: the two key orders must really give different text.
    ASSERT_NE(forward.dump(), backward.dump());
    writeManifestText(dir.path(), forward.dump());
    const std::string first = payloadFingerprint(verifyPayloadFolder(dir.path(), cancellation));
    // The backward text is also indented by 4, so neither key order nor whitespace in the file
    // changes the fingerprint.
    writeManifestText(dir.path(), backward.dump(4));
    EXPECT_EQ(payloadFingerprint(verifyPayloadFolder(dir.path(), cancellation)), first);
}

}  // namespace
}  // namespace tarnelsetup
