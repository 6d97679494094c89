// A run killed during its image build (SIGTERM, which the application reads and quits on, and SIGKILL, which
// nothing can catch), the kill driven by the engine's "assembling_image" event and the assembling xorriso's
// start. Afterwards, and after the next start signed in to the same workspace, nothing of the run is left:
// no temporary folder beside the output, no file holding the Wi-Fi password, no tool running, and the
// ticket revoked.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "run_until.h"
#include "service_ports.h"
#include "tarnelapp/setup_model.h"
#include "tarnelsetup/unique_fd.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/fake_corvane_service.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/test_certificates.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelapp {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using tarneltesting::filesHolding;

constexpr const char* kPassword = "kill-test-passphrase";

// The real tools, except that the xorriso run that assembles the image announces itself in `dir` and then
// waits on a pipe nobody opens, so that the kill finds it running.
fs::path holdingTools(const fs::path& dir) {
    const fs::path tools = dir / "tools";
    fs::create_directory(tools);
    for (const char* tool : {"mformat", "mcopy", "mtype", "mdir"})
        fs::create_symlink(fs::path("/usr/bin") / tool, tools / tool);
    const fs::path hold = dir / "hold";
    if (::mkfifo(hold.c_str(), 0600) != 0) throw std::system_error(errno, std::generic_category(), "mkfifo");
    const std::string announced = (dir / "assembling").string();
    tarneltesting::writeScript(tools / "xorriso", "case \" $* \" in *\" -commit \"*) echo $$ > '" +
                                                      announced + ".new'; mv '" + announced + ".new' '" +
                                                      announced + "'; read go < '" + hold.string() +
                                                      "';; esac\nexec /usr/bin/xorriso \"$@\"");
    return tools;
}

Strings temporaryFoldersIn(const fs::path& folder) {
    Strings found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".tarnel-")) found.push_back(entry.path().string());
    }
    return found;
}

struct KillRow {
    const char* name;
    int signal;
    // The process ends through its own quit path (status 0) rather than dying of the signal.
    bool quitsItself;
};

class KilledBuild : public ::testing::TestWithParam<KillRow> {};

TEST_P(KilledBuild, LeavesNothingOnceTheNextStartHasSwept) {
    const auto& row = GetParam();
    tarneltesting::TestCertificateAuthority authority;
    tarneltesting::FakeCorvaneService service(authority, "token-live");
    const tarnelsetup::TransportTrust trust{authority.caFile(), {}};
    tarneltesting::TempDir dir("tarnel-killed-build");
    const auto workingRoot = dir / "cache";
    fs::create_directory(dir / "scratch");
    fs::create_directory(dir / "out");
    const auto tools = holdingTools(dir.path());

    tarneltesting::ChildProcess killed(
        KILLED_BUILD_PROGRAM,
        {workingRoot.string(), (dir / "scratch").string(), service.origin(), authority.caFile().string(),
         tools.string(), (dir / "out" / "Den.iso").string()});
    ASSERT_TRUE(killed.waitForOutput([](const std::string& out) {
        return out.find("assembling_image\n") != std::string::npos;
    })) << row.name;
    ASSERT_TRUE(killed.waitUntil([&] { return fs::exists(dir / "assembling"); })) << row.name;
    const int tool = std::stoi(tarneltesting::readFile(dir / "assembling"));
    const tarnelsetup::UniqueFd toolEnd(static_cast<int>(::syscall(SYS_pidfd_open, tool, 0)));
    ASSERT_TRUE(toolEnd.valid()) << row.name;
    ASSERT_EQ(temporaryFoldersIn(dir / "out").size(), 1u) << row.name << ": the build was under way";

    killed.signal(row.signal);
    const auto outcome = killed.finish();
    EXPECT_EQ(outcome.exited() && outcome.exitCode() == 0, row.quitsItself) << row.name << outcome.err;
    pollfd ended{toolEnd.get(), POLLIN, 0};
    const bool toolGone = ::poll(&ended, 1, 10000) == 1;
    EXPECT_TRUE(toolGone) << row.name << ": the assembling tool outlived the application";
    if (!toolGone) ::kill(tool, SIGKILL);

    // The next start, signed in to the same workspace.
    testing::FakePorts fakes;
    auto ports = testing::serviceSignedInPorts(fakes, service.origin(), "token-live", trust);
    ports.workingRoot = workingRoot;
    {
        SetupModel next(ports);
        ASSERT_TRUE(testing::settle(next)) << row.name;
        EXPECT_TRUE(next.provisioningReady()) << row.name;
    }
    EXPECT_EQ(temporaryFoldersIn(dir / "out"), Strings{}) << row.name;
    EXPECT_FALSE(fs::exists(dir / "out" / "Den.iso")) << row.name;
    EXPECT_EQ(filesHolding(workingRoot, kPassword), Strings{}) << row.name;
    EXPECT_EQ(filesHolding(dir / "out", kPassword), Strings{}) << row.name;
    EXPECT_EQ(tarneltesting::processesMentioning(dir.path().string()), std::vector<int>{}) << row.name;
    const auto issued = service.issuedTickets();
    ASSERT_EQ(issued.size(), 1u) << row.name;
    Strings revoked;
    for (const auto& ticket : service.tickets()) {
        if (ticket.status == "revoked") revoked.push_back(ticket.id);
    }
    EXPECT_EQ(revoked, Strings{issued[0].id}) << row.name;
    std::error_code ignored;
    EXPECT_TRUE(fs::is_empty(workingRoot / "RunRecords", ignored)) << row.name << ": the record was dropped";
}

INSTANTIATE_TEST_SUITE_P(DuringTheImageBuild, KilledBuild,
                         ::testing::Values(KillRow{"SIGTERM", SIGTERM, true},
                                           KillRow{"SIGKILL", SIGKILL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnelapp
