// The tickets of killed runs: revoked after a refresh by the workspace that lists them, forgotten once
// expired.
#include <gtest/gtest.h>

#include <stdexcept>

#include "model_fixture.h"
#include "tarnelapp/run_record.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelapp {
namespace {

using Endpoint = testing::FakeProvisioningService::Endpoint;

const std::string kOrigin = "https://eu.gocorvane.app";
// The tests' "now" is 2025-06-01T12:00:00Z.
const std::string kLater = "2025-06-02T12:00:00Z";

class SetupModelOrphans : public testing::ModelTest {};

TEST_F(SetupModelOrphans, AKilledRunsTicketIsRevokedOnlyByTheWorkspaceThatListsIt) {
    struct Row {
        const char* name;
        std::string origin;
        std::string expiresAt;
        bool listed;
        bool revocationFails;
        int revocations;
        bool recordKept;
    };
    const std::vector<Row> rows{
        {"listed by the signed-in workspace", kOrigin, kLater, true, false, 1, false},
        {"expired", kOrigin, "2025-06-01T11:59:00Z", true, false, 0, false},
        {"made at another origin", "https://other.example", kLater, true, false, 0, true},
        {"not listed by this workspace", kOrigin, kLater, false, false, 0, true},
        {"refused by the service", kOrigin, kLater, true, true, 1, true},
    };
    for (const auto& row : rows) {
        tarneltesting::TempDir root;
        fakes.workingRoot = root.path();
        RunRecord::begin(root.path()).noteTicket("ticket_orphan", row.origin, row.expiresAt);
        std::vector<tarnelsetup::TicketSummary> tickets;
        if (row.listed) tickets.push_back({"ticket_orphan", "Den", row.expiresAt, "pending", std::nullopt});
        fakes.service->setTickets(tickets);
        fakes.service->failWith(
            Endpoint::revokeTicket,
            row.revocationFails ? std::make_exception_ptr(std::runtime_error("refused")) : nullptr);
        fakes.signIn->setStored(testing::makeSession(kOrigin, "token-1"));
        const int before = fakes.service->count(Endpoint::revokeTicket);

        start();

        EXPECT_EQ(fakes.service->count(Endpoint::revokeTicket) - before, row.revocations) << row.name;
        EXPECT_EQ(orphanedTickets(root.path()).size(), row.recordKept ? 1u : 0u) << row.name;
        stop();
    }
}

// The start-up sweep removes the killed run's folder beside its output while holding the run's record; the
// revocation after the refresh must not take that record for a live run's and skip it.
TEST_F(SetupModelOrphans, AKilledRunsTicketIsRevokedEvenWhileTheStartUpSweepRemovesItsFolder) {
    tarneltesting::TempDir root;
    tarneltesting::TempDir output;
    const auto folder = output.path() / ".tarnel-5A1D3C0E";
    std::filesystem::create_directory(folder);
    // Enough to keep the sweep busy well past the refresh.
    for (int i = 0; i < 20000; ++i) tarneltesting::writeFile(folder / std::to_string(i), "x");
    {
        auto record = RunRecord::begin(root.path());
        record.noteTicket("ticket_orphan", kOrigin, kLater);
        record.noteOutputFolder(folder);
    }
    fakes.workingRoot = root.path();
    fakes.service->setTickets({{"ticket_orphan", "Den", kLater, "pending", std::nullopt}});
    fakes.signIn->setStored(testing::makeSession(kOrigin, "token-1"));

    start();

    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(fakes.service->count(Endpoint::revokeTicket), 1);
    EXPECT_EQ(orphanedTickets(root.path()).size(), 0u);
    stop();
}

}  // namespace
}  // namespace tarnelapp
