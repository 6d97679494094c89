// DesktopProfile: a fresh user profile for the application under test, in a temporary folder: HOME, the XDG
// data, config, cache and runtime folders; the URL-scheme entry starting the built application with the link
// (as the installed one does); and a browser stand-in, a launcher script registered for https links that
// follows the sign-in page to its callback and opens that with xdg-open, as a browser would. The process
// environment is pointed at it, so the programs a test starts inherit it. One profile at a time.
#pragma once

#include <filesystem>
#include <string>

#include "tarneltesting/temp_dir.h"

namespace tarnele2e {

class DesktopProfile {
  public:
    // `application` is the program the scheme entry starts; `caFile` the CA the browser stand-in trusts.
    DesktopProfile(const std::filesystem::path& application, const std::filesystem::path& caFile);

    // The application's settings (QSettings' INI file for Corvane / CorvaneTarnelSetup).
    std::filesystem::path settingsFile() const;
    // What the browser stand-in ran and said.
    std::string browserLog() const;

  private:
    tarneltesting::TempDir root_{"tarnel-e2e"};
};

}  // namespace tarnele2e
