/*
 * A painted item that loads an image from its source URL and draws it filling the item, cropped
 * and clipped to a rounded rectangle. load runs once the component is complete and again on each
 * source change. It drops earlier work, then picks a path by URL: image providers and qrc files
 * load at once, local files are read on an engine-owned thread pool through a promise and watcher,
 * and https URLs download through the engine's network manager with a byte cap. A result is
 * applied only if it still matches reply_ or fileRead_, so a superseded load never shows. loading
 * and loaded emit only on change.
 */
#include "corvanedesign/cv_rounded_image.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QThreadPool>

#include <memory>

#include "regular_file.h"

namespace corvanedesign {

namespace {

// One cap, 8 MiB, bounds both file reads and downloads.
constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;

// The engine's own pool for image reads, made on first use and ended with the engine, so a slow disk holds
// neither the UI thread nor the application's other pools.
QThreadPool& readerPool(QQmlEngine& engine) {
    static const char* const kName = "CorvaneDesignImageReader";
    // Looked up by name among the engine's direct children, so each engine has one pool with at
    // most two readers.
    auto* pool = engine.findChild<QThreadPool*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
    if (pool == nullptr) {
        pool = new QThreadPool(&engine);
        pool->setObjectName(QLatin1String(kName));
        pool->setMaxThreadCount(2);
    }
    return *pool;
}

}  // namespace

CVRoundedImage::CVRoundedImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

CVRoundedImage::~CVRoundedImage() {
    // Stops any download still running when the item goes away.
    if (reply_) reply_->abort();
}

void CVRoundedImage::setSource(const QUrl& source) {
    if (source == source_) return;
    source_ = source;
    emit sourceChanged();
    // Before completion, componentComplete does the load, so a source set during creation loads
    // only once.
    if (isComponentComplete()) load();
}

void CVRoundedImage::setRadius(double radius) {
    if (qFuzzyCompare(radius, radius_)) return;
    radius_ = radius;
    emit radiusChanged();
    update();
}

void CVRoundedImage::componentComplete() {
    QQuickPaintedItem::componentComplete();
    load();
}

void CVRoundedImage::setImage(const QImage& image) {
    // Compares before and after, so loadedChanged fires only when the loaded state actually flips.
    const bool wasLoaded = loaded();
    image_ = image;
    if (wasLoaded != loaded()) emit loadedChanged();
    update();
}

void CVRoundedImage::setLoading(bool loading) {
    if (loading == loading_) return;
    loading_ = loading;
    emit loadingChanged();
}

void CVRoundedImage::load() {
    if (reply_) reply_->abort();
    delete fileRead_;  // a read still running finishes unseen
    setLoading(false);
    setImage({});  // nothing of the last source shows while the next one loads
    QQmlEngine* engine = qmlEngine(this);
    // Relative sources resolve against the engine's base URL, the same way QML resolves its own
    // URLs.
    const QUrl url = engine != nullptr ? engine->baseUrl().resolved(source_) : source_;
    if (url.isEmpty()) return setImage({});
    if (url.scheme() == QLatin1String("image") && engine != nullptr) {
        // For image: URLs the host names the provider and the path, without its leading slash, is
        // the id. The provider is called synchronously and asked for device pixels: a 40×40 item
        // at ratio 2 requests 80×80.
        auto* provider = dynamic_cast<QQuickImageProvider*>(engine->imageProvider(url.host()));
        QSize size;
        const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
        const QSize wanted = (boundingRect().size() * ratio).toSize();
        return setImage(provider != nullptr ? provider->requestImage(url.path().mid(1), &size, wanted)
                                            : QImage());
    }
    const QString local = QQmlFile::urlToLocalFileOrQrc(url);
    if (local.startsWith(QLatin1Char(':'))) return setImage(QImage(local));  // in memory: no wait
    // Without an engine there is neither a pool nor a network manager, so nothing else can load.
    if (engine == nullptr) return setImage({});
    if (!local.isEmpty()) return readLocalFile(*engine, local);
    // Icons come from outside: only over TLS, as the planner's icon rule has it.
    if (url.scheme() != QLatin1String("https") || engine->networkAccessManager() == nullptr)
        return setImage({});
    QNetworkReply* reply = engine->networkAccessManager()->get(QNetworkRequest(url));
    reply_ = reply;
    setLoading(true);
    // Aborts as soon as the bytes received pass the cap; the reply is the context, so this handler
    // ends with it.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxImageBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // Every reply is freed, but one that load has since replaced leaves the image alone.
        if (reply != reply_) return;
        QImage image;
        // At most the cap is read. An error, including an abort past the cap, leaves a null image,
        // so loaded ends false.
        if (reply->error() == QNetworkReply::NoError) image.loadFromData(reply->read(kMaxImageBytes));
        setLoading(false);
        setImage(image);
    });
}

void CVRoundedImage::readLocalFile(QQmlEngine& engine, const QString& path) {
    // The worker lambda holds the promise through the shared pointer, so it can still finish after
    // load has dropped the watcher.
    auto promise = std::make_shared<QPromise<QImage>>();
    auto* watcher = new QFutureWatcher<QImage>(this);
    fileRead_ = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (watcher != fileRead_) return;
        const QFuture<QImage> future = watcher->future();
        setLoading(false);
        // A future with no result gives a null image instead of reading past the end of the
        // results.
        setImage(future.resultCount() > 0 ? future.result() : QImage());
    });
    watcher->setFuture(promise->future());
    setLoading(true);
    // readRegularFile gets the same cap; when it returns nothing, the promise carries a null
    // image.
    readerPool(engine).start([promise, path] {
        promise->start();
        const std::optional<QByteArray> bytes = readRegularFile(path, kMaxImageBytes);
        promise->addResult(bytes ? QImage::fromData(*bytes) : QImage());
        promise->finish();
    });
}

void CVRoundedImage::paint(QPainter* painter) {
    // Nothing is drawn without an image or with an empty item.
    if (image_.isNull() || width() <= 0 || height() <= 0) return;
    QPainterPath clip;
    clip.addRoundedRect(boundingRect(), radius_, radius_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    // The image scales to cover the item and is centred, with the overflow clipped: 200×100 into
    // 50×50 becomes 100×50 at x = -25.
    const QSizeF filled = QSizeF(image_.size()).scaled(boundingRect().size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(QPointF((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled);
    painter->drawImage(target, image_);
}

}  // namespace corvanedesign
