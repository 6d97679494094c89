// Looks at the test keyring the way another keyring client does (secret-tool), and names test items so that
// tests never meet each other's items.
#pragma once

#include <string>
#include <vector>

namespace tarneltesting {

// `prefix` followed by 16 random lower-case hex digits.
std::string uniqueAccount(const std::string& prefix);

// The labels of every item with these two attributes, as `secret-tool search --all` lists them.
std::vector<std::string> keyringItemLabels(const std::string& service, const std::string& account);

}  // namespace tarneltesting
