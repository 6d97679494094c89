#include "corvanedesign/cv_rounded_image.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQuickImageProvider>
#include <QQuickWindow>

namespace corvanedesign {

namespace {

constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;

}  // namespace

CVRoundedImage::CVRoundedImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

CVRoundedImage::~CVRoundedImage() {
    if (reply_) reply_->abort();
}

void CVRoundedImage::setSource(const QUrl& source) {
    if (source == source_) return;
    source_ = source;
    emit sourceChanged();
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
    const bool wasLoaded = loaded();
    image_ = image;
    if (wasLoaded != loaded()) emit loadedChanged();
    update();
}

void CVRoundedImage::load() {
    if (reply_) reply_->abort();
    QQmlEngine* engine = qmlEngine(this);
    const QUrl url = engine != nullptr ? engine->baseUrl().resolved(source_) : source_;
    if (url.isEmpty()) return setImage({});
    if (url.scheme() == QLatin1String("image") && engine != nullptr) {
        auto* provider = dynamic_cast<QQuickImageProvider*>(engine->imageProvider(url.host()));
        QSize size;
        const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
        const QSize wanted = (boundingRect().size() * ratio).toSize();
        return setImage(provider != nullptr ? provider->requestImage(url.path().mid(1), &size, wanted)
                                            : QImage());
    }
    if (QQmlFile::isLocalFile(url)) return setImage(QImage(QQmlFile::urlToLocalFileOrQrc(url)));
    if (engine == nullptr || engine->networkAccessManager() == nullptr) return setImage({});
    QNetworkReply* reply = engine->networkAccessManager()->get(QNetworkRequest(url));
    reply_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxImageBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply != reply_) return;
        QImage image;
        if (reply->error() == QNetworkReply::NoError) image.loadFromData(reply->read(kMaxImageBytes));
        setImage(image);
    });
}

void CVRoundedImage::paint(QPainter* painter) {
    if (image_.isNull() || width() <= 0 || height() <= 0) return;
    QPainterPath clip;
    clip.addRoundedRect(boundingRect(), radius_, radius_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    const QSizeF filled = QSizeF(image_.size()).scaled(boundingRect().size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(QPointF((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled);
    painter->drawImage(target, image_);
}

}  // namespace corvanedesign
