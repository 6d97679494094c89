// Feeds bytes to the reader of the stored member session (what the keyring hands back). Text is either
// refused with MemberSessionDecodingError or read as a session that is stored and read back unchanged.
#include "corvanememberauth/member_session.h"
#include "fuzz_support.h"

namespace {

using namespace corvanememberauth;
using fuzzsupport::require;

// A nearly expired session still needs its answer computed without fault.
const MemberAuthInstant kNow = instantFromReferenceSeconds(788918400);  // 2026-01-01

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<CorvaneMemberSession> session;
    try {
        session = decodeMemberSession(text);
    } catch (const MemberSessionDecodingError&) {
        return 0;
    }
    const std::string stored = encodeMemberSession(*session);
    const auto reread = decodeMemberSession(stored);
    require(reread == *session);
    require(encodeMemberSession(reread) == stored);
    // Usable means valid and unexpired; a session due for refresh is usable.
    require(!session->isUsable(kNow) || session->isValid());
    require(!session->needsRefresh(kNow) || session->isUsable(kNow));
    return 0;
}
