/*
 * Builds a throwaway desktop home under the temporary root, registers an https handler script and
 * the application's own URL-scheme handler through XDG .desktop files and mimeapps.list, then
 * exports HOME and the XDG variables. Because the variables are set in this process, every program
 * started afterwards resolves links and writes its settings inside the root. browserLog and
 * settingsFile only read or name paths under that same root.
 */
#include "desktop_profile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>

namespace tarnele2e {

namespace fs = std::filesystem;

DesktopProfile::DesktopProfile(const fs::path& application, const fs::path& caFile) {
    const auto home = root_ / "home";
    const auto data = home / ".local/share";
    const auto config = home / ".config";
    const auto runtime = root_ / "runtime";
    // create_directories also makes missing parents, so data/applications brings home/.local/share
    // with it.
    for (const auto& folder : {data / "applications", config, home / ".cache", runtime})
        fs::create_directories(folder);
    ::chmod(runtime.c_str(), 0700);

    const auto browser = home / "browser";
    // curl fetches the https link without following redirects and prints only the redirect target;
    // a failed fetch exits 1 before xdg-open runs, otherwise xdg-open hands the callback to the
    // scheme's registered handler.
    tarneltesting::writeFile(browser,
                             "#!/bin/sh\n"
                             "callback=$(curl -s --cacert '" +
                                 caFile.string() +
                                 "' -o /dev/null -w '%{redirect_url}' \"$1\") || exit 1\n"
                                 "exec xdg-open \"$callback\"\n");
    ::chmod(browser.c_str(), 0700);
    tarneltesting::writeFile(data / "applications/e2e-browser.desktop",
                             "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + browser.string() +
                                 " %u\nMimeType=x-scheme-handler/https;\n");
    tarneltesting::writeFile(data / "applications/corvane-tarnel-setup.desktop",
                             "[Desktop Entry]\nType=Application\nName=Corvane Tarnel Setup\nNoDisplay=true\n"
                             "Exec=" +
                                 application.string() +
                                 " %u\nMimeType=x-scheme-handler/corvane-tarnel-setup;\n");
    // xdg-open looks up handlers in XDG_CONFIG_HOME/mimeapps.list, which is what routes both
    // schemes to the two entries above.
    tarneltesting::writeFile(config / "mimeapps.list",
                             "[Default Applications]\n"
                             "x-scheme-handler/https=e2e-browser.desktop\n"
                             "x-scheme-handler/corvane-tarnel-setup=corvane-tarnel-setup.desktop\n");

    const std::pair<const char*, fs::path> variables[] = {
        {"HOME", home},
        {"XDG_DATA_HOME", data},
        {"XDG_CONFIG_HOME", config},
        {"XDG_CACHE_HOME", home / ".cache"},
        {"XDG_RUNTIME_DIR", runtime},
        {"XDG_DATA_DIRS", "/usr/share"},
    };
    // Overwrite flag 1 replaces any inherited value; the change is process-wide, so children
    // started later inherit it.
    for (const auto& [name, value] : variables) ::setenv(name, value.c_str(), 1);
}

std::string DesktopProfile::browserLog() const {
    std::error_code missing;
    // The error_code overload makes a failed check return false instead of throwing, which yields
    // the placeholder text.
    return fs::exists(root_ / "home/browser.log", missing)
               ? tarneltesting::readFile(root_ / "home/browser.log")
               : std::string("(the browser never ran)");
}

fs::path DesktopProfile::settingsFile() const {
    return root_ / "home/.config/Corvane/CorvaneTarnelSetup.ini";
}

}  // namespace tarnele2e
