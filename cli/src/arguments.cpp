/*
 * Returns the argument after the first exact match of flag; a flag with nothing after it has no
 * value, just like an absent one.
 */
#include "tarnelcli/arguments.h"

namespace tarnelcli {

std::optional<std::string> optionValue(const std::vector<std::string>& arguments, const std::string& flag) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == flag) {
            if (i + 1 < arguments.size()) return arguments[i + 1];
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace tarnelcli
