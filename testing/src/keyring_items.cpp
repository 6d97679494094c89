/*
 * Test helpers for the desktop keyring: a random account name to keep tests apart, and the labels
 * of the items stored for a service and account. The labels are parsed from the output of a
 * secret-tool search run; a non-zero exit throws.
 */
#include "tarneltesting/keyring_items.h"

#include <sstream>
#include <stdexcept>

#include "tarneltesting/child_process.h"
#include "tarneltesting/random_hex.h"

namespace tarneltesting {

std::string uniqueAccount(const std::string& prefix) { return prefix + randomHex(8); }

std::vector<std::string> keyringItemLabels(const std::string& service, const std::string& account) {
    const ProcessOutcome search =
        runToEnd("/usr/bin/secret-tool", {"search", "--all", "service", service, "account", account});
    if (search.exitCode() != 0) throw std::runtime_error("secret-tool search failed");
    const std::string& listing = search.out;
    // One "[object path]" header per item, then "name = value" lines of which "label" is one.
    std::vector<std::string> labels;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        // A header starts a new item with an empty label, so an item without a label line still
        // counts. A label line seen before any header is ignored.
        if (line.rfind("[", 0) == 0) labels.emplace_back();
        // substr(8) skips the eight characters of "label = ".
        if (line.rfind("label = ", 0) == 0 && !labels.empty()) labels.back() = line.substr(8);
    }
    return labels;
}

}  // namespace tarneltesting
