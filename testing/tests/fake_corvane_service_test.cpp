// The fake service's arrivals: after setTarnelsOnlineAfter, a ticket's Tarnel is listed online and ready from
// that long after the ticket was created, read on the service's own clock.
#include "tarneltesting/fake_corvane_service.h"

#include <gtest/gtest.h>

#include <atomic>

#include "tarnelsetup/provisioning_api.h"

namespace tarneltesting {
namespace {

using namespace std::chrono_literals;

// Each row gets its own service, whose clock reads the test's now, so time moves without any
// waiting; with a 90s delay, 89s lists nothing and 90s lists the Tarnel, so arrival is inclusive
// at exactly the delay, while a revoked ticket never gets a Tarnel.
TEST(FakeCorvaneServiceTest, TarnelsComeOnlineThatLongAfterTheirTicket) {
    struct Row {
        std::string name;
        std::chrono::seconds elapsed;
        bool revoked;
        std::size_t listed;
    };
    const std::vector<Row> rows{
        {"a second early", 89s, false, 0},
        {"exactly on time", 90s, false, 1},
        {"long after", 9000s, false, 1},
        {"revoked ticket", 9000s, true, 0},
    };
    TestCertificateAuthority authority("Arrivals CA");
    for (const Row& row : rows) {
        // A fixed point 500000 hours after the clock's epoch makes every run see the same times.
        const auto start = std::chrono::system_clock::time_point(std::chrono::hours(500000));
        // Atomic because the service reads it through the lambda while the test stores new times
        // into it.
        std::atomic<std::chrono::system_clock::time_point> now{start};
        FakeCorvaneService service(authority, "t", {}, [&] { return now.load(); });
        service.setTarnelsOnlineAfter(90s);
        tarnelsetup::ProvisioningAPI api(service.origin(), "t",
                                         tarnelsetup::TransportTrust{authority.caFile(), {}});

        auto ticket = api.createTicket("Attic", 24, "run-1", false, std::nullopt);
        if (row.revoked) {
            ASSERT_TRUE(api.revokeTicket(ticket.id)) << row.name;
        }
        // Time moves only after the ticket exists, so the elapsed time counts from the ticket's
        // creation.
        now = start + row.elapsed;
        auto tarnels = api.listTarnels();
        ASSERT_EQ(tarnels.size(), row.listed) << row.name;
        if (row.listed == 0) continue;
        EXPECT_EQ(tarnels[0].ticketId, ticket.id) << row.name;
        EXPECT_TRUE(tarnels[0].online) << row.name;
        EXPECT_TRUE(tarnels[0].runtimeReady) << row.name;
        EXPECT_EQ(tarnels[0].modelRuntimeState, "ready") << row.name;
        // A ticket whose Tarnel has arrived reads "used", unlike the "pending" of a ticket that
        // has none.
        EXPECT_EQ(api.listTickets().at(0).status, "used") << row.name;
        // Listing again still gives a single entry.
        EXPECT_EQ(api.listTarnels().size(), 1u) << row.name << ": listed once";
    }
}

// Without setTarnelsOnlineAfter, even 1000 hours after creation no Tarnel is listed and the ticket
// stays "pending".
TEST(FakeCorvaneServiceTest, WithoutArrivalsNoTarnelComesOnline) {
    TestCertificateAuthority authority("Arrivals CA");
    const auto start = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    std::atomic<std::chrono::system_clock::time_point> now{start};
    FakeCorvaneService service(authority, "t", {}, [&] { return now.load(); });
    tarnelsetup::ProvisioningAPI api(service.origin(), "t",
                                     tarnelsetup::TransportTrust{authority.caFile(), {}});
    api.createTicket("Attic", 24, "run-1", false, std::nullopt);
    now = start + std::chrono::hours(1000);
    EXPECT_TRUE(api.listTarnels().empty());
    EXPECT_EQ(api.listTickets().at(0).status, "pending");
}

}  // namespace
}  // namespace tarneltesting
