// The USB editor over the fake ports: opening it, the checks that keep a save from starting, and the eject.
#include <QRegularExpression>

#include "model_fixture.h"
#include "tarnelapp/user_texts.h"

namespace tarnelapp {
namespace {

using Endpoint = testing::FakeProvisioningService::Endpoint;
using testing::makeSession;
using testing::ModelTest;
using testing::settle;

// A USB on the given volume with two networks, the second hidden, priority 5 and sae.
tarnelsetup::TarnelUSB stick(std::string volume) {
    tarnelsetup::TarnelUSB usb;
    usb.volume = std::move(volume);
    usb.driveName = "Stick";
    usb.settings.origin = "https://www.gocorvane.app";
    usb.settings.tarnelName = "Den";
    usb.settings.ticketID = "ticket_old";
    usb.settings.pairingExpiresAt = "2025-06-02T12:00:00Z";
    usb.settings.wifiNetworks = {{"Home", "correct horse", false, 0, "wpa-psk"},
                                 {"Lab", "battery staple", true, 5, "sae"}};
    return usb;
}

class SetupModelUSBEdit : public ModelTest {
  protected:
    // Each model starts with a stored session for the origin the sticks carry.
    SetupModelUSBEdit() { fakes.signIn->setStored(makeSession("https://www.gocorvane.app")); }
};

TEST_F(SetupModelUSBEdit, OpeningTheEditorTakesTheUSBsSettings) {
    struct Row {
        const char* name;
        std::vector<std::int64_t> allowed;
        std::int64_t hours;
    };
    // With 24 allowed, 24 hours is kept. An allowed list of {1, 72} gives 1. An empty list gives
    // 24.
    const std::vector<Row> rows{
        {"24 allowed", {1, 24, 72}, 24},
        {"24 not allowed", {1, 72}, 1},
        {"nothing allowed", {}, 24},
    };
    for (const auto& row : rows) {
        auto& m = start();
        m.setAllowedHours(row.allowed);
        // Earlier state that beginEditing is expected to clear: the saved flag, 168 hours and the
        // error message.
        m.setEditSaved(true);
        m.setEditHours(168);
        m.setErrorMessage("an earlier failure");
        m.beginEditing(stick("/media/CORVANE"));
        ASSERT_TRUE(m.editingUSB()) << row.name;
        EXPECT_EQ(m.editingUSB()->volume, "/media/CORVANE") << row.name;
        EXPECT_EQ(m.editName(), "Den") << row.name;
        EXPECT_EQ(m.editHours(), row.hours) << row.name;
        EXPECT_FALSE(m.editSaved()) << row.name;
        EXPECT_EQ(m.errorMessage(), "") << row.name;
        ASSERT_EQ(m.editNetworks().size(), 2u) << row.name;
        const auto& home = m.editNetworks()[0];
        const auto& lab = m.editNetworks()[1];
        EXPECT_EQ(home.ssid, "Home") << row.name;
        EXPECT_FALSE(home.wpa3) << row.name;
        EXPECT_EQ(lab.password, "battery staple") << row.name;
        EXPECT_TRUE(lab.hidden) << row.name;
        EXPECT_EQ(lab.priority, 5) << row.name;
        EXPECT_TRUE(lab.wpa3) << row.name << ": sae opens as WPA3";
        EXPECT_NE(home.id, lab.id) << row.name;
        // Converting the row back must give the stick's original entry, sae included. The stick
        // with an empty volume only supplies those networks.
        EXPECT_EQ(wifiNetwork(lab), stick("").settings.wifiNetworks[1])
            << row.name << ": and saves back as sae";
    }
}

// Only a volume among the listed USBs opens the editor; an unlisted one leaves it closed.
TEST_F(SetupModelUSBEdit, OpensAListedUSBByItsVolume) {
    auto& m = start();
    m.setTarnelUSBs({stick("/media/a"), stick("/media/b")});
    m.beginEditing(QStringLiteral("/media/elsewhere"));
    EXPECT_FALSE(m.editingUSB());
    m.beginEditing(QStringLiteral("/media/b"));
    ASSERT_TRUE(m.editingUSB());
    EXPECT_EQ(m.editingUSB()->volume, "/media/b");
}

TEST_F(SetupModelUSBEdit, ASaveThatCannotStartAsksNothing) {
    struct Row {
        const char* name;
        std::function<void(SetupModel&)> arrange;
        QString message;
    };
    // One stick is marked as a development fixture and one carries a test connection, and both are
    // expected to give the other-environment message. The rows capture them by reference, and both
    // outlive the loop.
    auto fixture = stick("/media/CORVANE");
    fixture.settings.developmentFixture = true;
    auto testConnection = stick("/media/CORVANE");
    testConnection.settings.connectedTestConnection =
        tarnelsetup::ConnectedTestConnection{"https://10.0.0.2", "certificate"};
    const QString otherEnvironment = QString::fromUtf8(texts::kOtherEnvironmentUSB);
    const std::vector<Row> rows{
        {"a Wi-Fi row without a name",
         [](SetupModel& m) {
             m.beginEditing(stick("/media/CORVANE"));
             auto rows = m.editNetworks();
             rows[0].ssid = "";
             m.setEditNetworks(rows);
         },
         QStringLiteral("Type the Wi-Fi network's name.")},
        {"a development fixture", [&](SetupModel& m) { m.beginEditing(fixture); }, otherEnvironment},
        {"a test connection", [&](SetupModel& m) { m.beginEditing(testConnection); }, otherEnvironment},
    };
    for (const auto& row : rows) {
        auto& m = start();
        row.arrange(m);
        // Counted after arranging, so any service call the save makes would show.
        const auto before = fakes.service->calls().size();
        m.saveEditedUSB();
        // Checked right after the call: a save that cannot start never turns busy.
        EXPECT_FALSE(m.busy()) << row.name;
        ASSERT_TRUE(settle(m)) << row.name;
        EXPECT_EQ(m.errorMessage(), row.message) << row.name;
        EXPECT_EQ(fakes.service->calls().size(), before) << row.name;
        // The editor stays open after a refused save.
        EXPECT_TRUE(m.editingUSB()) << row.name;
    }
}

TEST_F(SetupModelUSBEdit, ASavedEditAsksForATicketAndReadsTheUSBAgain) {
    struct Row {
        const char* name;
        std::optional<std::string> target;      // what ticketTarget answers for the USB's ticket
        std::optional<std::string> ticketName;  // the name the service puts on the new ticket
        bool stillPlugged;                      // the USB can be read again after the write
        QString editName;
    };
    // With no target, the request carries no Tarnel ID. A ticket without a name leaves the typed
    // name, trimmed, while a ticket with another name replaces it. A USB that cannot be read back
    // closes the editor.
    const std::vector<Row> rows{
        {"bound to a Tarnel", "tarnel_garage", "Den Two", true, "Den Two"},
        {"the target answers no Tarnel", std::nullopt, "Den Two", true, "Den Two"},
        {"the ticket carries no name", "tarnel_garage", std::nullopt, true, "Den Two"},
        {"the ticket carries another name", "tarnel_garage", "Den (2)", true, "Den (2)"},
        {"the USB is gone after the write", "tarnel_garage", "Den Two", false, "Den Two"},
    };
    const QRegularExpression upperCaseUUID(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    for (const auto& row : rows) {
        // Set on the shared fake for the USB's ticket_old before the model starts.
        fakes.service->setTicketTarget("ticket_old", row.target);
        fakes.service->setTicketName(row.ticketName);
        const auto usb = stick("/media/CORVANE");
        // The store lists the stick only in rows where it can be read again after the write.
        fakes.installerUSBs->setSticks(row.stillPlugged ? std::vector{usb}
                                                        : std::vector<tarnelsetup::TarnelUSB>{});
        auto& m = start();
        m.beginEditing(usb);
        m.setEditName(QStringLiteral("  Den Two "));
        // Counts taken just before saving, so the checks below see exactly one new request and one
        // new revocation from this save.
        const auto asked = fakes.service->ticketRequests().size();
        const auto revocations = std::size_t(fakes.service->count(Endpoint::revokeTicket));
        m.saveEditedUSB();
        ASSERT_TRUE(settle(m)) << row.name;

        EXPECT_EQ(m.errorMessage(), "") << row.name;
        EXPECT_TRUE(m.editSaved()) << row.name;
        EXPECT_FALSE(m.busy()) << row.name;
        const auto requests = fakes.service->ticketRequests();
        ASSERT_EQ(requests.size(), asked + 1) << row.name;
        const auto& request = requests.back();
        EXPECT_EQ(request.tarnelName, "Den Two") << row.name << ": sent trimmed";
        EXPECT_EQ(request.tarnelId, row.target) << row.name;
        // The request ID must be an upper-case UUID, as the regular expression above defines it.
        EXPECT_TRUE(upperCaseUUID.match(QString::fromStdString(request.requestId)).hasMatch())
            << row.name << ": " << request.requestId << " is not the run's form";
        // Gathers the argument of every revocation call in order, so the last one belongs to this
        // save.
        std::vector<std::string> revoked;
        for (const auto& call : fakes.service->calls()) {
            if (call.endpoint == Endpoint::revokeTicket) revoked.push_back(call.argument);
        }
        ASSERT_EQ(revoked.size(), revocations + 1) << row.name;
        EXPECT_EQ(revoked.back(), "ticket_old") << row.name << ": the old ticket is turned off";
        EXPECT_EQ(m.editName(), row.editName) << row.name;
        EXPECT_EQ(m.editingUSB().has_value(), row.stillPlugged)
            << row.name << ": a USB gone closes the editor";
    }
}

TEST_F(SetupModelUSBEdit, Eject) {
    struct Row {
        const char* name;
        bool succeeds;
    };
    for (const Row& row : {Row{"ejected", true}, Row{"refused", false}}) {
        // Each row sets whether the fake store's eject succeeds before the model starts.
        fakes.installerUSBs->ejectSucceeds = row.succeeds;
        auto& m = start();
        m.setTarnelUSBs({stick("/media/a"), stick("/media/b")});
        m.beginEditing(QStringLiteral("/media/b"));
        m.ejectEditingUSB();
        EXPECT_TRUE(m.busy()) << row.name;
        m.ejectEditingUSB();  // a second press while the first runs
        ASSERT_TRUE(settle(m)) << row.name;
        // Only one eject reaches the store, so the second press made while busy does nothing.
        EXPECT_EQ(fakes.installerUSBs->ejects, 1) << row.name;
        EXPECT_FALSE(m.busy()) << row.name;
        if (row.succeeds) {
            // A successful eject closes the editor and drops /media/b from the list, leaving
            // /media/a.
            EXPECT_FALSE(m.editingUSB()) << row.name;
            ASSERT_EQ(m.tarnelUSBs().size(), 1u) << row.name;
            EXPECT_EQ(m.tarnelUSBs()[0].volume, "/media/a") << row.name;
            EXPECT_EQ(m.errorMessage(), "") << row.name;
        } else {
            EXPECT_TRUE(m.editingUSB()) << row.name;
            EXPECT_EQ(m.tarnelUSBs().size(), 2u) << row.name;
            EXPECT_EQ(m.errorMessage(),
                      "The drive could not be ejected. Check it in the file manager before unplugging it.")
                << row.name;
        }
        // The eject count lives on the shared fake, so it is reset for the next row.
        fakes.installerUSBs->ejects = 0;
    }
}

}  // namespace
}  // namespace tarnelapp
