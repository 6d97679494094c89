// Links through the real callback router socket to a running model, as the desktop's scheme handler sends
// them.
#include "corvanecallbackrouter/callback_router.h"
#include "model_fixture.h"
#include "tarnelplatform/link_router.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelapp {
namespace {

using testing::ModelTest;
using testing::runUntil;
using testing::settle;

// Starts a link router on a per-fixture runtime directory and counts the sign-in callbacks it
// hands on in callbacks_.
class SetupModelLinkIntegration : public ModelTest {
  protected:
    // Sends `link`, then a sign-in callback; the router keeps their order, so once the callback is in, the
    // link has been handled.
    void send(const std::string& link) {
        // The count is taken before sending, so the wait is for this send's callback alone.
        const int before = callbacks_;
        ASSERT_TRUE(corvanecallbackrouter::forwardToRunningInstance(runtime_.path(), link)) << link;
        ASSERT_TRUE(corvanecallbackrouter::forwardToRunningInstance(
            runtime_.path(), "corvane-tarnel-setup://auth?state=s&code=c"));
        // The router keeps order, so one more callback means the link before it was handled.
        ASSERT_TRUE(runUntil([&] { return callbacks_ == before + 1; })) << link;
        // Lets any work the link started finish before the test reads the model.
        ASSERT_TRUE(settle(model()));
    }
    std::unique_ptr<corvanecallbackrouter::CallbackRouter> route(SetupModel& m) {
        // The handler accepts every callback and ignores its text. Only the count matters.
        return tarnelplatform::startLinkRouter(runtime_.path(), m, [this](const std::string&) {
            ++callbacks_;
            return true;
        });
    }

  private:
    tarneltesting::TempDir runtime_{"tarnel-runtime"};
    int callbacks_ = 0;
};

// Accepted links set the wizard step, and for reinstall the id. Rejected links leave both empty.
// Rejected cases are a scheme in capitals, an id whose part after "helper_" is 81 characters, a
// full stop, an encoded newline, a missing item, and any link while busy. With two items, the
// first is taken.
TEST_F(SetupModelLinkIntegration, TheLinkTableHoldsThroughTheRouter) {
    const struct {
        const char* name;
        std::string link;
        bool busy;
        std::optional<WizardStep> wizard;
        std::optional<QString> reinstallID;
    } rows[] = {
        {"new", "corvane-tarnel-setup://new", false, WizardStep::name, std::nullopt},
        {"scheme in capitals", "CORVANE-tarnel-setup://new", false, std::nullopt, std::nullopt},
        {"reinstall", "corvane-tarnel-setup://reinstall?tarnel=helper_abc", false, WizardStep::network,
         QStringLiteral("helper_abc")},
        {"81 characters after the prefix",
         "corvane-tarnel-setup://reinstall?tarnel=helper_" + std::string(81, 'a'), false, std::nullopt,
         std::nullopt},
        {"a full stop", "corvane-tarnel-setup://reinstall?tarnel=helper_a.b", false, std::nullopt,
         std::nullopt},
        {"a trailing newline", "corvane-tarnel-setup://reinstall?tarnel=helper_abc%0A", false, std::nullopt,
         std::nullopt},
        {"no tarnel item", "corvane-tarnel-setup://reinstall?x=helper_abc", false, std::nullopt,
         std::nullopt},
        {"two items", "corvane-tarnel-setup://reinstall?tarnel=helper_one&tarnel=helper_two", false,
         WizardStep::network, QStringLiteral("helper_one")},
        {"while busy", "corvane-tarnel-setup://new", true, std::nullopt, std::nullopt},
    };
    for (const auto& r : rows) {
        auto& m = start();
        // The router lives only for this row and is destroyed at the end of the iteration.
        const auto router = route(m);
        // Busy is set before the link is sent, so the busy row sees the link arrive while busy.
        m.setBusy(r.busy);
        send(r.link);
        EXPECT_EQ(m.wizard(), r.wizard) << r.name;
        EXPECT_EQ(m.reinstallTarnelID(), r.reinstallID) << r.name;
    }
}

}  // namespace
}  // namespace tarnelapp
