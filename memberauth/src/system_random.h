// The kernel's CSPRNG. Fills the whole buffer or throws MemberAuthError::sessionStoreFailure with the errno.
#pragma once

#include <cstdint>
#include <span>

namespace corvanememberauth {

void fillWithSystemRandom(std::span<std::uint8_t> buffer);

}  // namespace corvanememberauth
