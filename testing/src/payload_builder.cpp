/*
 * Builds a payload folder for tests from a list of files. Each file is written under its relative
 * path with mode 0755 or 0644. The folder also gets a JSON manifest that maps each path to the
 * SHA-256 hex of its bytes. One extra file is written that the manifest leaves out.
 * standardPayloadFiles supplies the default list, of which only the shell script is executable.
 */
#include "tarneltesting/payload_builder.h"

#include <nlohmann/json.hpp>

#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/sha256.h"
#include "tarneltesting/temp_dir.h"

namespace tarneltesting {

namespace fs = std::filesystem;

std::vector<PayloadFile> standardPayloadFiles() {
    return {
        {"tarnel_diagnostics.py", "import sys\nprint('diagnostics', sys.argv[1:])\n", false},
        {"installer/prepare-install.py", "print('prepare install')\n", false},
        {"installer/finish-install.sh", "#!/bin/sh\necho finish install\n", true},
        {"installer/tarnel_recovery.py", "print('recover access')\n", false},
        {"share/tarnel.conf", "mode = managed\n", false},
    };
}

std::string sha256Hex(std::string_view bytes) {
    return tarnelsetup::FileDigest::hexString(
        tarnelsetup::Sha256::of({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
}

std::map<std::string, std::string> buildPayloadFolder(const fs::path& folder,
                                                      const std::vector<PayloadFile>& files) {
    fs::create_directories(folder);
    std::map<std::string, std::string> manifest;
    for (const auto& file : files) {
        // Nested paths such as "installer/finish-install.sh" need their parent folders created
        // first.
        fs::create_directories((folder / file.path).parent_path());
        writeFile(folder / file.path, file.bytes);
        fs::permissions(folder / file.path, file.executable ? fs::perms(0755) : fs::perms(0644));
        // A path listed twice keeps the hash of its last bytes, matching the file left on disk.
        manifest[file.path] = sha256Hex(file.bytes);
    }
    // The manifest never lists this file, so the folder always holds one entry outside the
    // manifest.
    writeFile(folder / kStrayPayloadFile, "not part of the payload\n");
    // std::map keeps the keys sorted, so the same files always give the same manifest text.
    writeManifestText(folder, nlohmann::json(manifest).dump(2));
    return manifest;
}

void writeManifestText(const fs::path& folder, std::string_view text) {
    writeFile(folder / "payload-manifest.json", text);
}

}  // namespace tarneltesting
