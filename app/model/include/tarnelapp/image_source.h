// The two blocking services of a preparation run: the Ubuntu image download and the image engine. The
// production ones are the core's UbuntuDownload and PreparationEngine.
//
// Every call blocks: call it from pool work only. Events are sent on the calling thread, in order. Each call
// stops at its next check of `cancellation` with SetupError(cancelled). Failures: tarnelsetup::SetupError
// with the case that names the problem, std::system_error for file-system errors, both unchanged.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/preparation_event.h"
#include "tarnelsetup/preparation_request.h"
#include "tarnelsetup/ubuntu_image.h"

namespace tarnelapp {

class UbuntuImageDownload {
  public:
    virtual ~UbuntuImageDownload() = default;
    // The verified image in `cache` (fetched, or kept from an earlier fetch).
    virtual std::filesystem::path fetch(const tarnelsetup::UbuntuImage& image,
                                        const std::filesystem::path& cache,
                                        const tarnelsetup::Cancellation& cancellation,
                                        const tarnelsetup::PreparationEventHandler& event) = 0;
};

// Told a folder's path before it is made beside the user's output.
using OutputFolderNote = std::function<void(const std::filesystem::path&)>;

class ImageEngine {
  public:
    virtual ~ImageEngine() = default;
    // `source` is a regular file whose SHA-256 is the image's.
    virtual void verifySource(const std::filesystem::path& source, const tarnelsetup::UbuntuImage& image,
                              const tarnelsetup::Cancellation& cancellation,
                              const tarnelsetup::PreparationEventHandler& event) = 0;
    // Builds the request's installer image; work folders go under `jobs` and are gone when it returns.
    // `beforeOutputFolder` is told the temporary folder beside the output before that folder is made; its
    // throw ends the build with that error.
    virtual tarnelsetup::PreparationResult prepare(const tarnelsetup::PreparationRequest& request,
                                                   const std::filesystem::path& jobs,
                                                   const std::vector<tarnelsetup::UbuntuImage>& catalog,
                                                   const tarnelsetup::Cancellation& cancellation,
                                                   const tarnelsetup::PreparationEventHandler& event,
                                                   const OutputFolderNote& beforeOutputFolder) = 0;
};

}  // namespace tarnelapp
