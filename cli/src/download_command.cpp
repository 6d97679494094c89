/*
 * Builds the download command. It is taken only when --image names an image in the environment's
 * catalog; it then fetches that image into the cache folder, printing each preparation event as it
 * goes, and returns the path with phase downloaded.
 */
#include "commands.h"
#include "tarnelcli/arguments.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/ubuntu_download.h"

namespace tarnelcli {
namespace {

std::optional<tarnelsetup::UbuntuImage> chosenImage(const std::vector<std::string>& arguments,
                                                    const CLIEnvironment& environment) {
    const auto id = optionValue(arguments, "--image");
    if (!id) return std::nullopt;
    return tarnelsetup::findImage(environment.catalog, *id);
}

nlohmann::json download(const std::vector<std::string>& arguments, CLIEnvironment& environment) {
    const auto image = chosenImage(arguments, environment);
    // The image is looked up again at run time; a missing one is an invalidConfiguration failure,
    // not the usage text.
    if (!image) tarnelsetup::fail(tarnelsetup::SetupFailure::invalidConfiguration);
    const std::string cache = optionValue(arguments, "--cache").value_or("");
    // The cache is checked only here, not in acceptance: --cache cache/dir passes dispatch and
    // then fails with exit 1.
    if (!cache.starts_with("/")) tarnelsetup::fail(tarnelsetup::SetupFailure::invalidConfiguration);

    const tarnelsetup::UbuntuDownload downloader(cache, environment.transport);
    const auto path = downloader.fetch(
        *image, environment.cancellation,
        [&](const tarnelsetup::PreparationEvent& event) { printEvent(environment, event.toJSON()); });
    return nlohmann::json{{"path", path.string()}, {"phase", "downloaded"}};
}

}  // namespace

Command downloadCommand() {
    return Command{"download", {"--image", "--cache"},
                   [](const std::vector<std::string>& arguments, const CLIEnvironment& environment) {
                       return chosenImage(arguments, environment).has_value();
                   },
                   download};
}

}  // namespace tarnelcli
