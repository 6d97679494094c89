// CVRoundedImage: an image scaled to fill its item, keeping its aspect ratio, clipped to a rounded rectangle.
// Qt Quick 6.4 has no mask effect of its own; this paints the clip.
//
// QML: `CVRoundedImage { source: url; radius: 4 }`. qrc and image:// providers load at once; local files are
// read on a worker thread (regular files only, up to 8 MiB), https through the engine's network access
// manager (same cap). Plain http and every other scheme are refused. `loading` is true while a read or
// download runs; a source that is refused or cannot be read draws nothing. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>

class QNetworkReply;
class QQmlEngine;

namespace corvanedesign {

class CVRoundedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  public:
    explicit CVRoundedImage(QQuickItem* parent = nullptr);
    ~CVRoundedImage() override;

    QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    double radius() const { return radius_; }
    void setRadius(double radius);
    bool loaded() const { return !image_.isNull(); }
    bool loading() const { return loading_; }

    void paint(QPainter* painter) override;

  signals:
    void sourceChanged();
    void radiusChanged();
    void loadedChanged();
    void loadingChanged();

  protected:
    void componentComplete() override;

  private:
    void load();
    void setImage(const QImage& image);
    void setLoading(bool loading);
    void readLocalFile(QQmlEngine& engine, const QString& path);

    QUrl source_;
    double radius_ = 0;
    QImage image_;
    bool loading_ = false;
    QPointer<QNetworkReply> reply_;
    QPointer<QObject> fileRead_;  // the watcher of the running file read; replaced by the next load
};

}  // namespace corvanedesign
