// Against the real keyring: run through scripts/with-keyring.sh (a private session bus, an unlocked
// gnome-keyring and a temporary HOME).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "tarnelkeyring/secret_service_store.h"
#include "tarneltesting/keyring_items.h"

namespace tarnelkeyring {
namespace {

const std::string kService = "app.gocorvane.tarnel-setup.keyring-test";

// Runs a fixed secret-tool command line (no outside input) and returns its standard output.
std::string secretTool(const std::string& arguments, const std::string& input = {}) {
    // Standard error is thrown away, so a failing secret-tool shows up only as empty output.
    const std::string command = "secret-tool " + arguments + " 2>/dev/null";
    // With input, secret-tool is opened for writing and the input goes to its standard input,
    // which is how the store command takes the secret; nothing is read back, so this path always
    // returns an empty string.
    if (!input.empty()) {
        FILE* pipe = ::popen(command.c_str(), "w");
        if (pipe == nullptr) return {};
        std::fwrite(input.data(), 1, input.size(), pipe);
        ::pclose(pipe);
        return {};
    }
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string out;
    std::array<char, 4096> buffer{};
    // Reads 4096-byte chunks until fread returns 0 and appends exactly n bytes each time, so the
    // output is kept byte for byte, including any final newline.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    ::pclose(pipe);
    return out;
}

class SecretServiceStoreKeyringTest : public ::testing::Test {
  protected:
    // Removes the test's item whatever the test did; the status is ignored, so an item already
    // removed or never added does no harm.
    void TearDown() override { store_.remove(key_); }
    SecretServiceStore store_;
    // Every item in these tests shares kService, so the account is what keeps one test's item
    // apart from another's.
    SecretItemKey key_{kService, tarneltesting::uniqueAccount("account-")};
};

TEST_F(SecretServiceStoreKeyringTest, AddThenReadRoundTripsAndASecondAddIsDuplicate) {
    using namespace std::string_literals;
    // The s literal keeps the embedded NUL and "tail"; with control bytes, 0xff and a trailing
    // newline, this checks that the store keeps raw bytes exactly.
    const std::string data = "{\"k\":\"\x01\x02 binary \xff\"}\0tail\n"s;
    EXPECT_EQ(store_.copyMatching(key_).status, SecretStatus::itemNotFound);
    ASSERT_EQ(store_.add(key_, "Round trip", data), SecretStatus::success);

    SecretReadResult read = store_.copyMatching(key_);
    EXPECT_EQ(read.status, SecretStatus::success);
    EXPECT_TRUE(read.data == data);

    // A second add under the same key is refused and, as the next check shows, leaves the first
    // data in place.
    EXPECT_EQ(store_.add(key_, "Second", "other"), SecretStatus::duplicateItem);
    EXPECT_TRUE(store_.copyMatching(key_).data == data);
}

TEST_F(SecretServiceStoreKeyringTest, OtherToolsSeeTheItemByServiceAndAccountWithItsLabel) {
    // The label holds a non-ASCII middle dot, so the check below also covers UTF-8 in labels.
    const std::string label = "Corvane Tarnel recovery \u00b7 " + key_.account;
    ASSERT_EQ(store_.add(key_, label, "seen-by-secret-tool"), SecretStatus::success);
    const std::string attributes = "service " + kService + " account " + key_.account;
    // The comparison is exact, so lookup must print the secret with no trailing newline.
    EXPECT_TRUE(secretTool("lookup " + attributes) == "seen-by-secret-tool");
    EXPECT_EQ(tarneltesting::keyringItemLabels(kService, key_.account), std::vector<std::string>{label});
}

TEST_F(SecretServiceStoreKeyringTest, UpdateReplacesDataAndNeedsAnItem) {
    // update never creates an item; it needs an existing one.
    EXPECT_EQ(store_.update(key_, "x"), SecretStatus::itemNotFound);
    ASSERT_EQ(store_.add(key_, "Update", "first"), SecretStatus::success);
    EXPECT_EQ(store_.update(key_, "second"), SecretStatus::success);
    EXPECT_TRUE(store_.copyMatching(key_).data == "second");
}

TEST_F(SecretServiceStoreKeyringTest, DeletingAnAbsentItemIsNotFoundAndDeleteRemoves) {
    EXPECT_EQ(store_.remove(key_), SecretStatus::itemNotFound);
    ASSERT_EQ(store_.add(key_, "Delete", "data"), SecretStatus::success);
    EXPECT_EQ(store_.remove(key_), SecretStatus::success);
    EXPECT_EQ(store_.copyMatching(key_).status, SecretStatus::itemNotFound);
}

TEST_F(SecretServiceStoreKeyringTest, TwoMatchingItemsAreNeverAGuess) {
    ASSERT_EQ(store_.add(key_, "Ours", "ours"), SecretStatus::success);
    // Another tool adds an item that also carries our two attributes.
    secretTool("store --label=Theirs service " + kService + " account " + key_.account + " extra 1",
               "theirs");
    // The other item carries an extra attribute, so it is a distinct item that still matches on
    // service and account; with two matches, read and update refuse with unavailable and return no
    // data rather than pick one.
    SecretReadResult read = store_.copyMatching(key_);
    EXPECT_EQ(read.status, SecretStatus::unavailable);
    EXPECT_TRUE(read.data.empty());
    EXPECT_EQ(store_.update(key_, "x"), SecretStatus::unavailable);
    // remove succeeds and the following read finds nothing, so both matching items were removed.
    EXPECT_EQ(store_.remove(key_), SecretStatus::success);
    EXPECT_EQ(store_.copyMatching(key_).status, SecretStatus::itemNotFound);
}

}  // namespace
}  // namespace tarnelkeyring
