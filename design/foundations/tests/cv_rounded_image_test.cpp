#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <thread>

#include "corvanedesign/cv_rounded_image.h"

namespace corvanedesign {
namespace {

QByteArray png(int side, bool noise) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    if (noise) {
        auto* bits = reinterpret_cast<quint32*>(image.bits());
        QRandomGenerator generator(7);
        for (qsizetype i = 0; i < image.sizeInBytes() / 4; ++i) bits[i] = generator.generate();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 100);  // 100: stored, so noise stays as large as it is
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Serves `body` as a PNG over plain HTTP to whoever connects.
class PlainHttpServer {
  public:
    explicit PlainHttpServer(QByteArray body) : body_(std::move(body)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                              QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                socket->disconnectFromHost();
            });
        });
    }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/icon.png").arg(server_.serverPort()));
    }

  private:
    QByteArray body_;
    QTcpServer server_;
};

// Sets the source and waits for any read or download it starts; reports whether the read ran off the UI
// thread (the item was still loading when setSource returned).
bool showSource(CVRoundedImage& item, const QUrl& url) {
    item.setSource(url);
    const bool deferred = item.loading();
    if (item.loading()) {
        QEventLoop loop;
        QObject::connect(&item, &CVRoundedImage::loadingChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return deferred;
}

// Local files are read off the UI thread, regular files only, up to 8 MiB; plain http is refused. The FIFO
// has a writer waiting on its other end, so a read on the UI thread would finish and show the picture
// instead of hanging the test; read correctly, the FIFO is never waited on and shows nothing.
TEST(CVRoundedImageTest, ReadsOnlyRegularLocalFilesOffTheUiThreadAndNoPlainHttp) {
    std::signal(SIGPIPE, SIG_IGN);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray small = png(8, false);
    writeFile(dir.filePath(QStringLiteral("icon.png")), small);
    const QByteArray large = png(1600, true);
    ASSERT_GT(large.size(), 8 * 1024 * 1024);
    writeFile(dir.filePath(QStringLiteral("large.png")), large);
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::thread writer([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        if (fd < 0) return;
        [[maybe_unused]] const ssize_t written =
            ::write(fd, small.constData(), static_cast<size_t>(small.size()));
        ::close(fd);
    });
    PlainHttpServer http(small);

    const struct {
        const char* name;
        QUrl source;
        bool deferred;
        bool loaded;
    } rows[] = {
        {"regular file", QUrl::fromLocalFile(dir.filePath(QStringLiteral("icon.png"))), true, true},
        {"FIFO", QUrl::fromLocalFile(fifo), true, false},
        {"file over 8 MiB", QUrl::fromLocalFile(dir.filePath(QStringLiteral("large.png"))), true, false},
        {"folder", QUrl::fromLocalFile(dir.path()), true, false},
        {"plain http", http.url(), false, false},
    };
    QQmlEngine engine;
    for (const auto& row : rows) {
        CVRoundedImage item;
        QQmlEngine::setContextForObject(&item, engine.rootContext());
        EXPECT_EQ(showSource(item, row.source), row.deferred) << row.name;
        EXPECT_EQ(item.loaded(), row.loaded) << row.name;
    }

    // Lets the writer go if nothing opened the FIFO.
    const int release = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (release >= 0) ::close(release);
}

}  // namespace
}  // namespace corvanedesign
