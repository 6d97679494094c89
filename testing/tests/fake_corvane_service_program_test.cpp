// The fake Corvane service program: one command starts it, it prints where it listens and which CA to trust,
// answers the provisioning client's seven endpoints, and stops on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include "corvanememberauth/member_auth_pkce.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/provisioning_api.h"
#include "tarneltesting/child_process.h"

namespace tarneltesting {
namespace {

// The program's first line: where it listens; null when it printed none.
nlohmann::json readyLine(ChildProcess& program) {
    std::string line;
    const bool printed = program.waitForOutput([&](const std::string& out) {
        auto end = out.find('\n');
        if (end == std::string::npos) return false;
        line = out.substr(0, end);
        return true;
    });
    return printed ? tarnelsetup::parseJSON(line) : nlohmann::json();
}

TEST(FakeCorvaneServiceProgramTest, StartsWithOneCommandAndAnswersTheSevenEndpoints) {
    ChildProcess program(FAKE_CORVANE_SERVICE_PROGRAM, {"--token", "demo-token", "--workspace", "Demo"});
    auto ready = readyLine(program);
    ASSERT_TRUE(ready.is_object());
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

// The sign-in as a browser and the application see it, with curl: the configuration names the page, the page
// redirects at once to the callback with the state and a code, and the exchange of that code gives a session
// whose token the provisioning endpoints accept.
TEST(FakeCorvaneServiceProgramTest, SignInPageRedirectsToTheCallbackWithACodeTheExchangeAccepts) {
    ChildProcess program(FAKE_CORVANE_SERVICE_PROGRAM, {"--token", "demo-token"});
    auto ready = readyLine(program);
    ASSERT_TRUE(ready.is_object());
    const std::string origin = ready.at("origin").get<std::string>();
    const std::string ca = ready.at("caFile").get<std::string>();
    const std::string verifier(43, 'v');
    const std::string challenge = corvanememberauth::pkceCodeChallenge(verifier);

    auto config =
        runToEnd("/usr/bin/curl", {"-sS", "--cacert", ca,
                                   origin + "/v1/auth/tarnel-setup/clerk-config?state=st-1&code_challenge=" +
                                       challenge + "&code_challenge_method=S256&native_client=tarnel_setup"});
    ASSERT_EQ(config.exitCode(), 0) << config.err;
    const std::string page = tarnelsetup::parseJSON(config.out).at("signInUrl").get<std::string>();

    auto redirect = runToEnd(
        "/usr/bin/curl",
        {"-sS", "-o", "/dev/null", "-w", "%{http_code} %header{location}", "--cacert", ca, origin + page});
    ASSERT_EQ(redirect.exitCode(), 0) << redirect.err;
    const std::string prefix = "302 corvane-tarnel-setup://auth?state=st-1&code=";
    ASSERT_EQ(redirect.out.rfind(prefix, 0), 0u) << redirect.out;
    const std::string code = redirect.out.substr(prefix.size());

    auto exchange = runToEnd(
        "/usr/bin/curl", {"-sS", "--cacert", ca, "-H", "Content-Type: application/json", "--data",
                          R"({"code":")" + code + R"(","state":"st-1","codeVerifier":")" + verifier + R"("})",
                          origin + "/v1/auth/tarnel-setup/exchange"});
    ASSERT_EQ(exchange.exitCode(), 0) << exchange.err;
    EXPECT_EQ(tarnelsetup::parseJSON(exchange.out).at("token"), "demo-token") << exchange.out;

    program.signal(SIGTERM);
    EXPECT_EQ(program.finish().exitCode(), 0);
}

// --online-after 0 lists the new ticket's Tarnel online and ready at the first look; a year lists nothing yet.
// (The moment itself is the service's, tested with its clock in fake_corvane_service_test.cpp.)
TEST(FakeCorvaneServiceProgramTest, OnlineAfterBringsEachNewTicketsTarnelOnline) {
    struct Row {
        std::string name;
        std::string seconds;
        bool online;
    };
    const std::vector<Row> rows{{"at once", "0", true}, {"in a year", "31536000", false}};
    for (const Row& row : rows) {
        ChildProcess program(FAKE_CORVANE_SERVICE_PROGRAM, {"--token", "t", "--online-after", row.seconds});
        auto ready = readyLine(program);
        ASSERT_TRUE(ready.is_object()) << row.name;
        tarnelsetup::ProvisioningAPI api(ready.at("origin").get<std::string>(), "t",
                                         tarnelsetup::TransportTrust{ready.at("caFile").get<std::string>(), {}});
        EXPECT_TRUE(api.listTarnels().empty()) << row.name << ": no ticket, no Tarnel";
        auto ticket = api.createTicket("Attic", 24, "run-1", false, std::nullopt);
        auto tarnels = api.listTarnels();
        ASSERT_EQ(tarnels.size(), row.online ? 1u : 0u) << row.name;
        if (row.online) {
            EXPECT_EQ(tarnels[0].ticketId, ticket.id) << row.name;
            EXPECT_EQ(tarnels[0].name, "Attic") << row.name;
            EXPECT_TRUE(tarnels[0].online && tarnels[0].runtimeReady) << row.name;
            EXPECT_EQ(api.listTarnels().size(), 1u) << row.name << ": one Tarnel per ticket";
        }
        program.signal(SIGTERM);
        EXPECT_EQ(program.finish().exitCode(), 0) << row.name;
    }
}

TEST(FakeCorvaneServiceProgramTest, BadArgumentsGiveTheUsage) {
    const std::vector<std::vector<std::string>> rows{
        {"--port"},          {"--online-after"},        {"--online-after", "-1"},
        {"--online-after", "+5"}, {"--online-after", "1.5"}, {"--online-after", " 5"},
        {"--online-after", "31536001"}, {"--online-after", "99999999999999999999"}};
    for (const auto& arguments : rows) {
        const std::string name = arguments.size() > 1 ? arguments[1] : arguments[0];
        auto outcome = runToEnd(FAKE_CORVANE_SERVICE_PROGRAM, arguments);
        EXPECT_EQ(outcome.exitCode(), 2) << name;
        EXPECT_NE(outcome.err.find("usage: fake-corvane-service"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace tarneltesting
