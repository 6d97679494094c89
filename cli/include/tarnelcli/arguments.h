// Option lookup: the value of a flag is the argument right after its first occurrence, taken unchanged.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarnelcli {

std::optional<std::string> optionValue(const std::vector<std::string>& arguments, const std::string& flag);

}  // namespace tarnelcli
