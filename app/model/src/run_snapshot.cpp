/*
 * Small helpers for a preparation run: the install policy, the suggested image file name, fresh
 * upper-case UUID strings, and a unique temporary installer path inside the working folder's
 * Installers folder.
 */
#include "tarnelapp/run_snapshot.h"

#include <QUuid>

#include "tarnelapp/working_folder.h"

namespace tarnelapp {

std::optional<tarnelsetup::InstallationPolicy> installationPolicy(bool automaticInstallArmed,
                                                                  bool repeatOnInstallerBoot) {
    // Without automatic install armed there is no policy at all, whatever the repeat flag.
    if (!automaticInstallArmed) return std::nullopt;
    return tarnelsetup::InstallationPolicy{"automatic-single-disk", true, repeatOnInstallerBoot};
}

std::string suggestedImageFileName(const std::string& architecture) {
    return "Corvane-Tarnel-" + architecture + ".iso";
}

std::string newUUIDString() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

std::filesystem::path temporaryInstallerPath(const std::filesystem::path& workingRoot) {
    return workingRoot / kInstallersFolder / (newUUIDString() + ".iso");
}

}  // namespace tarnelapp
