/*
 * Builds the Ubuntu autoinstall document as JSON text under a single "autoinstall" key.
 * commonSettings supplies what both modes share: a "tarnel" user with a locked password, the
 * storage section left interactive, no SSH server install, no installer refresh, and US English
 * locale and keyboard. autoinstallDocument then adds either a recovery early command or the full
 * install hooks: diagnostics, preparation, error collection, the finish script and offline apt
 * fallback.
 */
#include <nlohmann/json.hpp>

#include "tarnelsetup/installer_layout.h"
#include "tarnelsetup/json_writer.h"

namespace tarnelsetup {
namespace {

using Json = nlohmann::json;

// One command as a JSON array of its words, in order.
Json command(std::initializer_list<const char*> words) {
    Json array = Json::array();
    for (const char* word : words) array.push_back(word);
    return array;
}

// A JSON array whose items are commands built by command.
Json commands(std::initializer_list<Json> list) {
    Json array = Json::array();
    for (const auto& item : list) array.push_back(item);
    return array;
}

// The keys both forms share.
Json commonSettings() {
    Json user = Json::object();
    user["name"] = "tarnel";
    user["lock_passwd"] = true;
    // With lock_passwd set, "!" in place of a hash leaves the account without password login.
    user["hashed_passwd"] = "!";
    Json settings = Json::object();
    settings["version"] = 1;
    settings["interactive-sections"] = command({"storage"});
    settings["user-data"] = Json{{"users", commands({user})}};
    settings["ssh"] = Json{{"install-server", false}};
    settings["refresh-installer"] = Json{{"update", false}};
    settings["locale"] = "en_US.UTF-8";
    settings["keyboard"] = Json{{"layout", "us"}, {"variant", ""}};
    return settings;
}

}  // namespace

std::string InstallerLayout::autoinstallDocument(bool accessRecovery) {
    Json settings = commonSettings();
    // After the recovery script returns, the shell loops on sleep forever, so this early command
    // never finishes and the installer is held there.
    if (accessRecovery) {
        settings["early-commands"] =
            commands({command({"/bin/sh", "-c",
                               "python3 /cdrom/corvane/helper/installer/tarnel_recovery.py "
                               "--recover-and-hold; while :; do sleep "
                               "3600; done"})});
    } else {
        settings["early-commands"] =
            commands({command({"python3", "/cdrom/corvane/helper/tarnel_diagnostics.py", "begin"}),
                      command({"python3", "/cdrom/corvane/helper/installer/prepare-install.py"})});
        // Added only in install mode, so a failed install collects diagnostics under the phase
        // "install-failed".
        settings["error-commands"] =
            commands({command({"python3", "/cdrom/corvane/helper/tarnel_diagnostics.py", "collect", "--phase",
                               "install-failed"})});
        settings["drivers"] = Json{{"install", false}};
        settings["oem"] = Json{{"install", false}};
        settings["apt"] = Json{{"fallback", "offline-install"}, {"geoip", false}};
        settings["late-commands"] =
            commands({command({"bash", "/cdrom/corvane/helper/installer/finish-install.sh"})});
    }
    return writeJSON(Json{{"autoinstall", settings}});
}

}  // namespace tarnelsetup
