// Random (version 4) UUIDs for the names of private temporary files and folders.
#pragma once

#include <optional>
#include <string>

namespace tarnelsetup {

// A new UUID in its upper-case 36-character form; none when the system gives no random bytes.
std::optional<std::string> randomUUIDText();

}  // namespace tarnelsetup
