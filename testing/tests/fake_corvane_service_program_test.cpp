// The fake Corvane service program: one command starts it, it prints where it listens and which CA to trust,
// answers the provisioning client's seven endpoints, and stops on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/provisioning_api.h"
#include "tarneltesting/child_process.h"

namespace tarneltesting {
namespace {

TEST(FakeCorvaneServiceProgramTest, StartsWithOneCommandAndAnswersTheSevenEndpoints) {
    ChildProcess program(FAKE_CORVANE_SERVICE_PROGRAM, {"--token", "demo-token", "--workspace", "Demo"});
    std::string line;
    ASSERT_TRUE(program.waitForOutput([&](const std::string& out) {
        auto end = out.find('\n');
        if (end == std::string::npos) return false;
        line = out.substr(0, end);
        return true;
    }));
    auto ready = tarnelsetup::parseJSON(line);
    const std::string origin = ready.at("origin").get<std::string>();
    EXPECT_EQ(origin, "https://127.0.0.1:" + std::to_string(ready.at("port").get<int>()));
    EXPECT_EQ(ready.at("token"), "demo-token");

    tarnelsetup::ProvisioningAPI api(origin, "demo-token",
                                     tarnelsetup::TransportTrust{ready.at("caFile").get<std::string>(), {}});
    EXPECT_EQ(api.session().workspaceName, "Demo");
    auto ticket = api.createTicket("Attic", 24, "demo-1", false, std::nullopt);
    EXPECT_EQ(ticket.origin, origin);
    ASSERT_EQ(api.listTickets().size(), 1u);
    EXPECT_TRUE(api.listTarnels().empty());
    EXPECT_EQ(api.ticketTarget(ticket.id), std::nullopt);
    EXPECT_TRUE(api.revokeTicket(ticket.id));
    EXPECT_TRUE(api.revokeSession());

    program.signal(SIGTERM);
    auto outcome = program.finish();
    EXPECT_EQ(outcome.exitCode(), 0) << outcome.err;
}

TEST(FakeCorvaneServiceProgramTest, BadArgumentsGiveTheUsage) {
    auto outcome = runToEnd(FAKE_CORVANE_SERVICE_PROGRAM, {"--port"});
    EXPECT_EQ(outcome.exitCode(), 2);
    EXPECT_NE(outcome.err.find("usage: fake-corvane-service"), std::string::npos);
}

}  // namespace
}  // namespace tarneltesting
