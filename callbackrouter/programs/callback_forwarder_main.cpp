// corvane-tarnel-setup-callback URL: what the desktop starts for a corvane-tarnel-setup: URL. It hands the
// URL to the running application's callback router and exits: 0 once the router took it (it may still drop
// it, as it does a callback that no sign-in waits for), 1 when no instance runs or the instance did not take
// it in time, 2 on bad usage. An instance that is still starting is waited for briefly. It prints nothing
// about the URL, which may carry a one-time code.
#include <cstring>
#include <exception>

#include "corvanecallbackrouter/callback_router.h"
#include "corvanecallbackrouter/runtime_folder.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::strlen(argv[1]) > corvanecallbackrouter::CallbackRouter::messageLimit) return 2;
    try {
        const auto runtime =
            corvanecallbackrouter::runtimeFolder(corvanecallbackrouter::RuntimeEnvironment::current());
        return corvanecallbackrouter::handOverToInstance(runtime, argv[1]) ==
                       corvanecallbackrouter::HandOver::delivered
                   ? 0
                   : 1;
    } catch (const std::exception&) {
        return 1;
    }
}
