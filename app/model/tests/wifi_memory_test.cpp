/*
 * Tests the Wi-Fi memory over an in-memory keyring. The network list is stored as JSON without
 * passwords, and each named network's password is a keyring item under kWiFiService, keyed by its
 * SSID. The fixture's save and load run the memory itself. storedList and storeList read and write
 * the raw list, so tests can check the JSON and plant damaged lists. The keyring is shared with
 * the fixture, so the tests can read, count and overwrite its items directly.
 */
#include "wifi_memory_fixture.h"

namespace tarnelapp {
namespace {

using testing::WiFiMemoryFixture;

class WiFiMemoryTest : public ::testing::Test {
  protected:
    std::shared_ptr<tarnelkeyring::InMemorySecretStore> keyring =
        std::make_shared<tarnelkeyring::InMemorySecretStore>();
    WiFiMemoryFixture f{keyring};

    // Reads the keyring without going through the memory. Any status other than success gives
    // nullopt, which keeps a missing item apart from an empty password.
    std::optional<std::string> secret(const std::string& ssid) const {
        const auto read = keyring->copyMatching({kWiFiService, ssid});
        if (read.status != tarnelkeyring::SecretStatus::success) return std::nullopt;
        return read.data;
    }
};

TEST_F(WiFiMemoryTest, SavesTheListWithoutPasswordsAndLoadsItBack) {
    // A negative priority and a slash in the name test the JSON. The slash is written escaped as
    // "\/", and no password appears in the list.
    f.save({f.row("Home", "password1", false, 5), f.row("Caf\u00e9/1", "password2", true, -3)});
    EXPECT_EQ(f.storedList().toStdString(),
              "[{\"ssid\":\"Home\",\"hidden\":false,\"wpa3\":false,\"priority\":5},"
              "{\"ssid\":\"Caf\u00e9\\/1\",\"hidden\":false,\"wpa3\":true,\"priority\":-3}]");
    EXPECT_EQ(secret("Home"), "password1");
    EXPECT_EQ(keyring->label({kWiFiService, "Home"}), "Corvane Tarnel Wi-Fi \u00b7 Home");

    const auto rows = f.load();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].ssid, QStringLiteral("Caf\u00e9/1"));
    EXPECT_EQ(rows[1].password, "password2");
    EXPECT_TRUE(rows[1].wpa3);
    EXPECT_EQ(rows[1].priority, -3);
    EXPECT_NE(rows[0].id, rows[1].id);
}

TEST_F(WiFiMemoryTest, RemembersTheFirstEightNamedRows) {
    // The unnamed row comes first but is skipped without taking a place. Net1 to Net8 fill the
    // eight places and only Net9 is left out. The count of eight items shows that nothing was
    // stored under an empty name.
    std::vector<NetworkRow> rows{f.row("", "unnamed")};
    for (int i = 1; i <= 9; ++i)
        rows.push_back(f.row(QStringLiteral("Net%1").arg(i), QStringLiteral("password%1").arg(i)));
    f.save(rows);
    EXPECT_EQ(f.load().size(), 8u);
    EXPECT_EQ(secret("Net8"), "password8");
    EXPECT_EQ(secret("Net9"), std::nullopt) << "the ninth network's password is not stored";
    EXPECT_EQ(secret(""), std::nullopt);
    EXPECT_EQ(keyring->itemCount(), 8u);
}

TEST_F(WiFiMemoryTest, ForgetsOnlyThePasswordsOfNetworksDropped) {
    f.save({f.row("Home", "password1"), f.row("Cafe", "password2"), f.row("Office", "password3")});
    f.save({f.row("Home", "password1"), f.row("Office", "password3")});
    EXPECT_EQ(secret("Cafe"), std::nullopt);
    EXPECT_EQ(secret("Home"), "password1");
    EXPECT_EQ(secret("Office"), "password3");

    // Rows without a name are never remembered, so this save holds no network and removes every
    // password still in the keyring.
    f.save({f.row("", "x"), f.row("", "y")});
    EXPECT_EQ(f.storedList(), "[]");
    EXPECT_EQ(keyring->itemCount(), 0u);
}

TEST_F(WiFiMemoryTest, SavingTheSameNetworkTwiceKeepsOneItemWithTheNewPassword) {
    f.save({f.row("Home", "password1")});
    f.save({f.row("Home", "password2")});
    EXPECT_EQ(keyring->itemCount(), 1u);
    EXPECT_EQ(secret("Home"), "password2");
    f.save({f.row("Home", "")});
    EXPECT_EQ(secret("Home"), "") << "an empty password is stored as empty data";
}

TEST_F(WiFiMemoryTest, DamagedStoredListsLoadAsNoNetworks) {
    // One bad entry rejects the whole list. In "one entry without wpa3" the valid first entry is
    // lost as well. Unknown keys and a null priority are accepted; a fractional priority is not.
    const struct {
        const char* name;
        QByteArray stored;
        std::size_t expected;
    } rows[] = {
        {"good", R"([{"ssid":"A","hidden":false,"wpa3":false}])", 1},
        {"unknown keys ignored", R"([{"ssid":"A","hidden":false,"wpa3":false,"extra":1}])", 1},
        {"null priority", R"([{"ssid":"A","hidden":false,"wpa3":false,"priority":null}])", 1},
        {"one entry without wpa3", R"([{"ssid":"A","hidden":false,"wpa3":false},{"ssid":"B","hidden":true}])",
         0},
        {"without ssid", R"([{"hidden":false,"wpa3":false}])", 0},
        {"ssid not text", R"([{"ssid":1,"hidden":false,"wpa3":false}])", 0},
        {"fractional priority", R"([{"ssid":"A","hidden":false,"wpa3":false,"priority":1.5}])", 0},
        {"not an array", R"({"ssid":"A","hidden":false,"wpa3":false})", 0},
        {"not JSON", "[{", 0},
        {"empty array", "[]", 0},
    };
    for (const auto& r : rows) {
        f.storeList(r.stored);
        EXPECT_EQ(f.load().size(), r.expected) << r.name;
    }
}

TEST_F(WiFiMemoryTest, LoadsAtMostEight) {
    // Stores ten entries, N0 to N9. Load keeps only the first eight, so the last row is N7.
    QByteArray list = "[";
    for (int i = 0; i < 10; ++i)
        list += QByteArray(i ? "," : "") + R"({"ssid":"N)" + QByteArray::number(i) +
                R"(","hidden":false,"wpa3":false})";
    f.storeList(list + "]");
    const auto rows = f.load();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.back().ssid, "N7");
}

TEST_F(WiFiMemoryTest, AMissingPriorityLoadsAsZeroAndIsWrittenBack) {
    f.storeList(R"([{"ssid":"Home","hidden":true,"wpa3":false}])");
    const auto rows = f.load();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].priority, 0);
    EXPECT_TRUE(rows[0].hidden);
    EXPECT_EQ(rows[0].password, "") << "no keyring item: an empty password";
    // Saving the loaded row writes the defaulted priority 0 out explicitly.
    f.save(rows);
    EXPECT_EQ(f.storedList(), R"([{"ssid":"Home","hidden":true,"wpa3":false,"priority":0}])");
}

TEST_F(WiFiMemoryTest, APasswordThatIsNotUTF8LoadsAsEmpty) {
    f.save({f.row("Home", "password1")});
    // Data that is not valid UTF-8 costs only the password: the row still loads, with an empty
    // one.
    keyring->update({kWiFiService, "Home"}, "\xff\xfe");
    EXPECT_EQ(f.load().at(0).password, "");
}

TEST_F(WiFiMemoryTest, ThisComputersPasswordIsAskedOnlyForANamedNetwork) {
    f.wifi->setSavedPassword("Home", "from-this-computer");
    // An empty name gives nullopt without asking the Wi-Fi port, as the zero lookup count shows. A
    // name with no saved password also gives nullopt.
    EXPECT_EQ(f.memory.macWiFiPassword(""), std::nullopt);
    EXPECT_EQ(f.wifi->passwordLookups(), 0);
    EXPECT_EQ(f.memory.macWiFiPassword("Home"), "from-this-computer");
    EXPECT_EQ(f.memory.macWiFiPassword("Cafe"), std::nullopt);
}

}  // namespace
}  // namespace tarnelapp
