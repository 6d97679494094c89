// Puts the input in the cache folder as a download's "<sha256>.resume" record and reads it as the next
// download does, through ResumeFiles. A record is refused or read; a read record is one a download could have
// written (a URL, a header-safe validator, a length), and written again it reads back the same.
#include "download_resume.h"
#include "fuzz_support.h"

namespace {

using namespace tarnelsetup;
using fuzzsupport::require;

const ResumeFiles& files() {
    static const fuzzsupport::ScratchFolder cache;
    static const ResumeFiles shared{cache.path() / "image.resume", cache.path() / "image.partial"};
    return shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzzsupport::writeFile(files().record, input);
    const auto record = files().load();
    require(record == decodeResumeRecord(input));
    if (!record) return 0;
    require(!record->url.empty() && record->length > 0);
    // The validator goes back into an If-Range header as it is.
    require(resumeValidator(std::nullopt, record->validator) == record->validator);
    require(files().save(*record));
    require(files().load() == record);
    require(decodeResumeRecord(encodeResumeRecord(*record)) == record);
    return 0;
}
