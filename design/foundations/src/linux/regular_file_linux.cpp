#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>

#include "../regular_file.h"

namespace corvanedesign {

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so opening a FIFO does not wait for a writer; the type is checked on the open file, so a
    // swap after a check by name cannot slip a FIFO or device in.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes) {
        QByteArray data;
        char chunk[64 * 1024];
        bool failed = false;
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            failed = got < 0 || data.size() + got > maxBytes;  // also a file that grew past the cap
            if (failed || got == 0) break;
            data.append(chunk, static_cast<qsizetype>(got));
        }
        if (!failed) bytes = std::move(data);
    }
    ::close(fd);
    return bytes;
}

}  // namespace corvanedesign
