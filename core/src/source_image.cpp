#include "source_image.h"

#include <cerrno>
#include <system_error>

#include "tarnelsetup/file_io.h"

namespace tarnelsetup {

SourceImage SourceImage::open(const std::filesystem::path& file) {
    SourceImage image;
    try {
        image.fd_ = openRegularFile(file);
    } catch (const std::system_error& error) {
        // A link or another kind of file: its own facts, for the size and type checks to refuse it.
        if (error.code().value() != ELOOP && error.code().value() != EINVAL) throw;
        if (::lstat(file.c_str(), &image.opened_) != 0)
            throw std::system_error(errno, std::generic_category(), "lstat");
        return image;
    }
    if (::fstat(image.fd_.get(), &image.opened_) != 0)
        throw std::system_error(errno, std::generic_category(), "fstat");
    return image;
}

bool SourceImage::unchanged() const {
    struct stat now {};
    if (!fd_.valid() || ::fstat(fd_.get(), &now) != 0) return false;
    return now.st_dev == opened_.st_dev && now.st_ino == opened_.st_ino && now.st_size == opened_.st_size &&
           now.st_ctim.tv_sec == opened_.st_ctim.tv_sec && now.st_ctim.tv_nsec == opened_.st_ctim.tv_nsec;
}

}  // namespace tarnelsetup
