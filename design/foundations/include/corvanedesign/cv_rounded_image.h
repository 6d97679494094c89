// CVRoundedImage: an image scaled to fill its item, keeping its aspect ratio, clipped to a rounded rectangle.
// Qt Quick 6.4 has no mask effect of its own; this paints the clip.
//
// QML: `CVRoundedImage { source: url; radius: 4 }`. Local files, qrc and image:// providers load at once;
// http(s) through the engine's network access manager. A source that cannot be read draws nothing.
// Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>

class QNetworkReply;

namespace corvanedesign {

class CVRoundedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  public:
    explicit CVRoundedImage(QQuickItem* parent = nullptr);
    ~CVRoundedImage() override;

    QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    double radius() const { return radius_; }
    void setRadius(double radius);
    bool loaded() const { return !image_.isNull(); }

    void paint(QPainter* painter) override;

  signals:
    void sourceChanged();
    void radiusChanged();
    void loadedChanged();

  protected:
    void componentComplete() override;

  private:
    void load();
    void setImage(const QImage& image);

    QUrl source_;
    double radius_ = 0;
    QImage image_;
    QPointer<QNetworkReply> reply_;
};

}  // namespace corvanedesign
