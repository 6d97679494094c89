#include "corvanedesign/cv_symbols.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>

namespace corvanedesign {

namespace symbols {

namespace {

const QString kFolder = QStringLiteral(":/CorvaneDesign/foundations/symbols/");
constexpr int kDefaultSide = 24;

// Dark drawn parts become the colour, light ones are cut out: the alpha of each pixel is its coverage times
// its darkness.
void tint(QImage& image, const QColor& color) {
    const QRgb rgb = color.rgb();
    const double colorAlpha = color.alphaF();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Example: an opaque pixel of grey 128 gets alpha 127 in the new colour, and a white
            // pixel gets 0.
            const QRgb pixel = qUnpremultiply(line[x]);
            const double darkness = 1.0 - qGray(pixel) / 255.0;
            const int alpha = qRound(qAlpha(pixel) * darkness * colorAlpha);
            line[x] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha));
        }
    }
}

}  // namespace

QStringList names() {
    // Listed once on the first call; later calls return the cached list.
    static const QStringList list = [] {
        QStringList result;
        for (const QString& file :
             QDir(kFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
            result.append(file.chopped(4));
        }
        return result;
    }();
    return list;
}

bool has(const QString& name) {
    return names().contains(name);
}

QImage render(const QString& name, const QColor& color, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An unknown name still yields a transparent square of the requested side.
    if (!has(name)) return image;
    QSvgRenderer renderer(kFolder + name + QStringLiteral(".svg"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    tint(image, color);
    return image;
}

QString url(const QString& name, const QColor& color) {
    return QStringLiteral("image://%1/%2/%3")
        .arg(QLatin1String(providerId), name, color.name(QColor::HexArgb).mid(1));
}

}  // namespace symbols

CVSymbolProvider::CVSymbolProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage CVSymbolProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const qsizetype slash = id.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? id : id.left(slash);
    // Text after the last slash is read as #AARRGGBB; a missing or unparsable colour falls back to
    // black.
    QColor color = slash < 0 ? QColor(Qt::black) : QColor(QLatin1Char('#') + id.mid(slash + 1));
    if (!color.isValid()) color = Qt::black;
    const int requested = qMax(requestedSize.width(), requestedSize.height());
    // A request of 16×32 draws a 32-pixel square, and no size at all gives 24.
    const int side = requested > 0 ? requested : symbols::kDefaultSide;
    QImage image = symbols::render(name, color, side);
    if (size != nullptr) *size = image.size();
    return image;
}

}  // namespace corvanedesign
