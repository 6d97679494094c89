// The Wi-Fi memory against the real desktop keyring: run through scripts/with-keyring.sh.
#include "tarnelkeyring/secret_service_store.h"
#include "tarneltesting/keyring_items.h"
#include "wifi_memory_fixture.h"

namespace tarnelapp {
namespace {

using testing::WiFiMemoryFixture;

// Each test goes to the desktop keyring through SecretServiceStore, and the unique prefix keeps
// its network names apart from those of other runs.
class WiFiMemoryKeyringTest : public ::testing::Test {
  protected:
    // Saving an empty list deletes the passwords of the networks the last save held, so the test
    // leaves no items in the keyring, even when an expectation fails.
    ~WiFiMemoryKeyringTest() override { f.save({}); }

    std::string secretOf(const QString& ssid) const {
        const auto read = f.secrets->copyMatching({kWiFiService, ssid.toStdString()});
        // Any status other than success reads as "(none)", so a missing item can be compared as
        // plain text.
        return read.status == tarnelkeyring::SecretStatus::success ? read.data : "(none)";
    }

    WiFiMemoryFixture f{std::make_shared<tarnelkeyring::SecretServiceStore>()};
    // Names no other test run uses.
    QString prefix = QString::fromStdString(tarneltesting::uniqueAccount("net-"));
};

TEST_F(WiFiMemoryKeyringTest, KeepsRemovesAndReplacesPasswordsInTheKeyring) {
    std::vector<NetworkRow> rows;
    for (int i = 1; i <= 9; ++i)
        rows.push_back(f.row(prefix + QString::number(i), QStringLiteral("password%1").arg(i)));
    f.save(rows);
    EXPECT_EQ(secretOf(prefix + "8"), "password8");
    EXPECT_EQ(secretOf(prefix + "9"), "(none)");

    // Erasing index 1 drops network 2. resize(7) then keeps networks 1 and 3 to 8, and network 9
    // was never stored.
    rows.erase(rows.begin() + 1);
    rows.resize(7);
    rows[0].password = "changed1";
    f.save(rows);
    EXPECT_EQ(secretOf(prefix + "2"), "(none)") << "the removed network's password is deleted";
    EXPECT_EQ(secretOf(prefix + "1"), "changed1");
    EXPECT_EQ(secretOf(prefix + "3"), "password3");

    const auto loaded = f.load();
    ASSERT_EQ(loaded.size(), 7u);
    EXPECT_EQ(loaded[0].password, "changed1");

    const auto name = (prefix + "1").toStdString();
    // Replacing network 1's password must leave a single item, labelled after the network.
    EXPECT_EQ(tarneltesting::keyringItemLabels(kWiFiService, name),
              std::vector<std::string>{"Corvane Tarnel Wi-Fi \u00b7 " + name})
        << "one item, labelled after its network";
}

}  // namespace
}  // namespace tarnelapp
