// corvane-tarnel-setup-callback URL: what the desktop starts for a corvane-tarnel-setup: URL. It hands the URL
// to the running application's callback router and exits: 0 when it was sent (the router may still drop it, as
// it does a callback with no sign-in pending), 1 when no instance listens, 2 on bad usage. It prints nothing
// about the URL, which may carry a one-time code.
#include <cstdlib>
#include <cstring>

#include "corvanecallbackrouter/callback_router.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::strlen(argv[1]) > corvanecallbackrouter::CallbackRouter::messageLimit) return 2;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return 1;
    return corvanecallbackrouter::forwardToRunningInstance(runtime, argv[1]) ? 0 : 1;
}
