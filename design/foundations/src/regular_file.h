// Reading a small local file that may be anything a path can name (a FIFO, a device, a folder).
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvanedesign {

// The bytes of the regular file at `path` (symbolic links followed), or nothing when it is no regular file,
// cannot be read or holds more than `maxBytes`. Never waits on a FIFO's writer or a device. Blocks on disk
// I/O: call it off the UI thread. Any thread.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace corvanedesign
