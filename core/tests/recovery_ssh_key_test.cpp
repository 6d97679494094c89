#include "tarnelsetup/recovery_ssh_key.h"

#include <gtest/gtest.h>

#include "tarnelsetup/base64.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/sample_records.h"

namespace tarnelsetup {
namespace {

using tarneltesting::failureOf;
using tarneltesting::sampleRecoveryKey;

constexpr auto kInvalid = SetupFailure::invalidConfiguration;
const std::string kBlob = "AAAAC3NzaC1lZDI1NTE5AAAAIAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8g";

TEST(RecoverySSHKeyTest, ValidateTable) {
    struct Row {
        const char* name;
        std::string line;
        std::optional<SetupFailure> expected;
    };
    const std::string withComment = "ssh-ed25519 " + kBlob + " owner@studio";
    const std::string padding(512 - withComment.size() - 1, 'c');
    const std::vector<Row> rows{
        {"sample", sampleRecoveryKey(), std::nullopt},
        {"comment", withComment, std::nullopt},
        {"comment of several words", withComment + " and more", std::nullopt},
        {"512 bytes", withComment + " " + padding, std::nullopt},
        {"513 bytes", withComment + " " + padding + "c", kInvalid},
        {"two spaces between fields", "ssh-ed25519  " + kBlob, std::nullopt},
        {"leading and trailing spaces", "  ssh-ed25519 " + kBlob + "  ", std::nullopt},
        {"tab between fields", "ssh-ed25519\t" + kBlob, kInvalid},
        {"trailing newline", "ssh-ed25519 " + kBlob + "\n", kInvalid},
        {"DEL in comment", "ssh-ed25519 " + kBlob + " a\x7f", kInvalid},
        {"not UTF-8", "ssh-ed25519 " + kBlob + " \xff", kInvalid},
        {"one field", "ssh-ed25519", kInvalid},
        {"empty", "", kInvalid},
        {"rsa key", "ssh-rsa " + kBlob, kInvalid},
        {"type upper case", "SSH-ED25519 " + kBlob, kInvalid},
        {"blob not Base64", "ssh-ed25519 AAAA!AAA", kInvalid},
        {"blob without padding", "ssh-ed25519 " + kBlob.substr(0, kBlob.size() - 1), kInvalid},
        {"blob of 50 bytes",
         "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=", kInvalid},
        {"inner name of another type",
         "ssh-ed25519 AAAAC3NzaC1lZDI1NTE4AAAAIAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8g", kInvalid},
        {"inner name length not 11",
         "ssh-ed25519 AAAADHNzaC1lZDI1NTE5AAAAIAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8g", kInvalid},
        {"key length not 32",
         "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIQECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8g", kInvalid},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(failureOf([&] { validateRecoverySSHKey(row.line); }), row.expected) << row.name;
    }
}

TEST(Base64Test, DecodeTable) {
    struct Row {
        const char* name;
        const char* text;
        std::optional<std::string> expected;
    };
    const std::vector<Row> rows{
        {"empty", "", std::string()},
        {"one byte", "YQ==", std::string("a")},
        {"two bytes", "YWI=", std::string("ab")},
        {"three bytes", "YWJj", std::string("abc")},
        {"plus and slash", "+/+/", std::string("\xfb\xff\xbf")},
        {"missing padding", "YQ", std::nullopt},
        {"padding inside", "YQ==YWJj", std::nullopt},
        {"three padding", "Y===", std::nullopt},
        {"url alphabet", "-_-_", std::nullopt},
        {"white space", "YW Jj", std::nullopt},
        {"newline", "YWJj\n", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto decoded = decodeBase64(row.text);
        std::optional<std::string> text;
        if (decoded) text = std::string(decoded->begin(), decoded->end());
        EXPECT_EQ(text, row.expected) << row.name;
    }
}

}  // namespace
}  // namespace tarnelsetup
