/*
 * Measures text and control contrast in a rendered picture of a Qt Quick window, using each item's
 * geometry to decide which pixels to sample. collect walks the visible item tree once and sorts
 * items into texts and controls. Picture maps each item's clipped scene rectangle to image pixels
 * and samples background, ink, face and edge colours. Popups skips items covered by a shown popup
 * or a modal dimmer. Texts and enabled controls are judged against fixed ratios in one pass;
 * disabled controls are only recorded, then enabled together and judged against a second settled
 * picture, so the window is left changed.
 */
#include "contrast_check.h"

#include <QFont>
#include <QHash>
#include <QQuickItem>
#include <algorithm>
#include <cmath>
#include <functional>

#include "corvanedesign/corvane_palette.h"
#include "screen_renderer.h"

namespace tarnelscreens {
namespace {

// Thresholds are ratios of relative luminances; large text and controls need only 3:1.
constexpr double kTextRatio = 4.5;
constexpr double kLargeTextRatio = 3.0;
constexpr double kControlRatio = 3.0;
// A disabled control's strongest mark against its surface is at most this part of its enabled form's.
constexpr double kDimmerPart = 0.67;

// Two decimals and a ":1" suffix, e.g. 4.5 becomes "4.50:1".
std::string ratioText(double ratio) {
    return QString::number(ratio, 'f', 2).toStdString() + ":1";
}

// QColor::name gives the "#rrggbb" form, with no alpha.
std::string colourText(const QColor& colour) {
    return colour.name().toStdString();
}

// The QML type's own name ("LinkButton"), without the engine's suffix.
QString typeName(const QObject* object) {
    // The name is cut at its first "_QML"; a name without it, or one starting with it (cut of -1
    // or 0), is kept whole.
    const QString name = QString::fromLatin1(object->metaObject()->className());
    const auto cut = name.indexOf(QLatin1String("_QML"));
    return cut > 0 ? name.left(cut) : name;
}

// Labels a finding with the type name, "#objectName" when one is set, and the first non-empty of
// text, displayText and placeholderText, cut to 48 characters, e.g. LinkButton#help "Read more".
std::string describe(const QQuickItem* item) {
    QString text = item->property("text").toString();
    if (text.isEmpty()) text = item->property("displayText").toString();
    if (text.isEmpty()) text = item->property("placeholderText").toString();
    QString name = typeName(item);
    if (!item->objectName().isEmpty()) name += QLatin1Char('#') + item->objectName();
    return (name + QLatin1String(" \"") + text.left(48) + QLatin1Char('"')).toStdString();
}

// Multiplies opacities up the parent chain, so an item at 0.5 inside a parent at 0.5 counts as
// 0.25; collect drops anything below 0.01.
double effectiveOpacity(const QQuickItem* item) {
    double opacity = 1;
    for (; item; item = item->parentItem()) opacity *= item->opacity();
    return opacity;
}

// An item counts as under itself.
bool isUnder(const QQuickItem* item, const QQuickItem* ancestor) {
    for (; item; item = item->parentItem()) {
        if (item == ancestor) return true;
    }
    return false;
}

// A picture with the measuring rules; every rectangle is in window coordinates.
class Picture {
  public:
    // RGB32 gives every image the same pixel layout for pixel(); the device pixel ratio maps
    // window coordinates onto image pixels, with 1 when the image reports none.
    Picture(const QImage& image, QSizeF windowSize)
        : image_(image.convertToFormat(QImage::Format_RGB32)),
          scale_(image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1),
          bounds_(QPointF(0, 0), windowSize) {}

    // The part of `local` (in `item`'s coordinates) not clipped away by the item's ancestors or the window.
    QRectF shown(const QQuickItem* item, const QRectF& local) const {
        // Starts from the scene rectangle, intersects it with each clipping or flickable ancestor
        // in turn and finally with the window, so an item scrolled wholly out of view yields an
        // empty rectangle that callers skip by its size.
        QRectF rect = item->mapRectToScene(local);
        for (const QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
            // A flickable's content beyond its view is clipped or covered by what lies beside it.
            if (parent->clip() || parent->inherits("QQuickFlickable"))
                rect &= parent->mapRectToScene(QRectF(0, 0, parent->width(), parent->height()));
        }
        return rect & bounds_;
    }

    // Scales by the device pixel ratio, e.g. a top left of 20.5, 30.25 at ratio 2 becomes 41,
    // 60.5; toAlignedRect then rounds outward to whole pixels, and the result is clipped to the
    // image.
    QRect pixels(const QRectF& rect) const {
        const QRectF scaled(rect.topLeft() * scale_, rect.size() * scale_);
        return scaled.toAlignedRect() & image_.rect();
    }

    // The most frequent colour in `area` outside `hole`.
    QColor mostFrequent(const QRect& area, const QRect& hole = {}) const {
        // Pixels are counted by their raw QRgb; with a null hole every pixel of the area counts.
        QHash<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!hole.isNull() && hole.contains(x, y)) continue;
                ++counts[image_.pixel(x, y)];
            }
        }
        // Only a strictly larger count replaces the best, so a tie goes to whichever colour the
        // hash yields first; an empty area leaves best at 0, black.
        QRgb best = 0;
        int bestCount = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > bestCount) {
                best = it.key();
                bestCount = it.value();
            }
        }
        return QColor::fromRgb(best);
    }

    // The pixel of `area` that stands out most against `back`.
    QColor strongest(const QRect& area, const QColor& back) const {
        // Starting from back at ratio 1 means an empty area, or one with nothing standing out,
        // returns back itself, which measures 1:1.
        QColor best = back;
        double bestRatio = 1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor colour = QColor::fromRgb(image_.pixel(x, y));
                const double ratio = contrastRatio(colour, back);
                if (ratio > bestRatio) {
                    best = colour;
                    bestRatio = ratio;
                }
            }
        }
        return best;
    }

    // The colour around a control: a band from 2 to 4 pixels outside it.
    QColor surface(const QRect& control) const {
        // The band reaches 4 pixels out while the inner 2 pixels are the hole, so the control's
        // own anti-aliased edge is not taken for the surface; clipping to the image leaves a
        // control at the window's edge fewer pixels to sample.
        const QRect outer = control.adjusted(-4, -4, 4, 4) & image_.rect();
        return mostFrequent(outer, control.adjusted(-2, -2, 2, 2));
    }

    // The weakest of the four sides' strongest edge pixel against `back`, over the middle half of each side
    // and the side's outer 2 pixels (rounded corners and an edge between two pixels are both allowed for).
    double edgeRatio(const QRect& control, const QColor& back) const {
        // Each strip is 2 pixels thick on the control's outer edge over the middle half of its
        // side, e.g. an 80 by 30 control gives top and bottom strips 40 wide starting 20 in, and
        // side strips 15 tall starting 7 down.
        const int w = control.width();
        const int h = control.height();
        const QRect sides[] = {
            QRect(control.left() + w / 4, control.top(), w / 2, 2),
            QRect(control.left() + w / 4, control.bottom() - 1, w / 2, 2),
            QRect(control.left(), control.top() + h / 4, 2, h / 2),
            QRect(control.right() - 1, control.top() + h / 4, 2, h / 2),
        };
        // 21 is the highest possible ratio, so the first side always lowers it; the weakest side
        // decides, so an edge counts only if it shows on all four sides.
        double weakest = 21;
        for (const QRect& side : sides) {
            weakest = std::min(weakest, contrastRatio(strongest(side & image_.rect(), back), back));
        }
        return weakest;
    }

  private:
    QImage image_;
    double scale_;
    QRectF bounds_;
};

// Where a text item draws its text, in its own coordinates, from its content size, padding and alignment.
QRectF textArea(const QQuickItem* item) {
    // Properties are read by name, so an item lacking one reads 0 for it.
    const double width = item->property("contentWidth").toDouble();
    const double height = item->property("contentHeight").toDouble();
    const double left = item->property("leftPadding").toDouble();
    const double right = item->property("rightPadding").toDouble();
    const double top = item->property("topPadding").toDouble();
    const double bottom = item->property("bottomPadding").toDouble();
    const int horizontal = item->property("effectiveHorizontalAlignment").toInt();
    const int vertical = item->property("verticalAlignment").toInt();
    // Free space is what remains after padding and content, e.g. width 200, no padding and content
    // 60 leave 140, so centred text starts at x 70.
    const double freeWidth = item->width() - left - right - width;
    const double freeHeight = item->height() - top - bottom - height;
    double x = left;
    if (horizontal & Qt::AlignRight) x += freeWidth;
    if (horizontal & Qt::AlignHCenter) x += freeWidth / 2;
    double y = top;
    if (vertical & Qt::AlignBottom) y += freeHeight;
    if (vertical & Qt::AlignVCenter) y += freeHeight / 2;
    // Grown by a pixel on each side so glyph edges that spill past the content size are still
    // sampled.
    return QRectF(x, y, width, height).adjusted(-1, -1, 1, 1);
}

bool isLargeText(const QFont& font) {
    // A point size counts at 4/3 pixels per point, so 18 pt is 24 px; bold text is large from
    // 18.66 px, which is 14 pt.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
    return pixels >= 24 || (pixels >= 18.66 && font.weight() >= QFont::Bold);
}

// Texts and controls in tree order, as collect meets them.
struct Scene {
    std::vector<QQuickItem*> texts;
    std::vector<QQuickItem*> controls;
};

// The parts of a control (a picker's text field) are measured with the control, not as controls of their own.
void collect(QQuickItem* item, Scene& scene, bool insideControl = false) {
    // A hidden or nearly transparent item prunes its whole subtree, since its children are never
    // visited.
    if (!item->isVisible() || effectiveOpacity(item) < 0.01) return;
    const bool isText = item->inherits("QQuickText") || item->inherits("QQuickTextInput");
    // Text items show text, text inputs show displayText; text of only whitespace is not measured.
    const QString shownText =
        item->property(item->inherits("QQuickText") ? "text" : "displayText").toString().trimmed();
    if (isText && !shownText.isEmpty() && item->width() > 0 && item->height() > 0)
        scene.texts.push_back(item);
    // Besides the controls proper, anything the Tab key reaches (a selectable row) is one.
    const bool isControl = item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox") ||
                           item->inherits("QQuickTextField") || item->activeFocusOnTab();
    // insideControl is passed down, so only the outermost control of a nesting is measured as a
    // control, though texts inside controls are still collected.
    if (isControl && !insideControl) scene.controls.push_back(item);
    for (QQuickItem* child : item->childItems()) collect(child, scene, insideControl || isControl);
}

// The rectangle a control draws as its face and edge: its background's, or its own without one.
QRectF controlArea(const QQuickItem* control) {
    // A missing or hidden background falls back to the control's own bounds.
    const auto* background = control->property("background").value<QQuickItem*>();
    if (background && background->isVisible())
        return background->mapRectToItem(control, QRectF(0, 0, background->width(), background->height()));
    return QRectF(0, 0, control->width(), control->height());
}

// Shown popups hide what lies beneath them; a modal one dims the whole window.
class Popups {
  public:
    // Looks at the overlay's direct children: each visible popup item adds its scene rectangle,
    // and any other visible child is taken as a dimmer, making the window modal.
    explicit Popups(QQuickWindow& window) {
        for (QQuickItem* child : window.contentItem()->childItems()) {
            if (!child->inherits("QQuickOverlay")) continue;
            overlay_ = child;
            for (QQuickItem* layer : child->childItems()) {
                if (!layer->isVisible()) continue;
                if (layer->inherits("QQuickPopupItem"))
                    shown_.push_back(layer->mapRectToScene(QRectF(0, 0, layer->width(), layer->height())));
                else
                    modal_ = true;
            }
        }
    }

    bool hides(const QQuickItem* item, const QRectF& rect) const {
        // Content of the overlay, the popups' own items, is never hidden; anything else is hidden
        // by a modal dimmer, or when it overlaps a shown popup.
        if (overlay_ && isUnder(item, overlay_)) return false;
        if (modal_) return true;
        return std::any_of(shown_.begin(), shown_.end(),
                           [&](const QRectF& popup) { return popup.intersects(rect); });
    }

  private:
    QQuickItem* overlay_ = nullptr;
    std::vector<QRectF> shown_;
    bool modal_ = false;
};

// Enables `item`, and every ancestor that keeps it disabled.
void enable(QQuickItem* item) {
    // Repeats because enabling the topmost of the disabled run may still leave item disabled by
    // its own setting, e.g. when both item and its parent were set disabled; each round enables
    // the highest disabled item above item in the run.
    while (!item->isEnabled()) {
        QQuickItem* topmost = item;
        for (QQuickItem* parent = item->parentItem(); parent && !parent->isEnabled();
             parent = parent->parentItem())
            topmost = parent;
        topmost->setEnabled(true);
    }
}

}  // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    // The 0 to 255 channels go over as doubles, alpha dropped, to the palette's contrastRatio.
    const auto rgb = [](const QColor& colour) {
        return corvanedesign::CorvanePalette::Rgb{double(colour.red()), double(colour.green()),
                                                  double(colour.blue())};
    };
    return corvanedesign::CorvanePalette::contrastRatio(rgb(first), rgb(second));
}

ContrastReport checkContrast(QQuickWindow& window, const QImage& image) {
    ContrastReport report;
    const Picture picture(image, window.size());
    const Popups popups(window);
    Scene scene;
    collect(window.contentItem(), scene);

    for (QQuickItem* text : scene.texts) {
        // Disabled text is skipped, as no minimum applies to it; disabled controls are judged by
        // dimming further down.
        if (!text->isEnabled()) continue;
        const QRectF area = textArea(text);
        const QRectF shown = picture.shown(text, area);
        // Areas under 2 pixels in either direction, or covered by a popup, are neither measured
        // nor counted.
        if (shown.width() < 2 || shown.height() < 2 || popups.hides(text, shown)) continue;
        const QRect pixels = picture.pixels(shown);
        // The commonest colour in the text's box is taken as background and the pixel furthest
        // from it as ink, so glyphs must cover fewer pixels than what lies behind them.
        const QColor back = picture.mostFrequent(pixels);
        const QColor ink = picture.strongest(pixels, back);
        const double ratio = contrastRatio(ink, back);
        const double needed =
            isLargeText(text->property("font").value<QFont>()) ? kLargeTextRatio : kTextRatio;
        ++report.texts;
        if (ratio < needed) {
            report.findings.push_back("text " + describe(text) + ": " + ratioText(ratio) + " (" +
                                      colourText(ink) + " on " + colourText(back) + "), needs " +
                                      ratioText(needed));
        }
    }

    // Disabled controls are held with their measured ratio until every enabled one is done,
    // because enabling them changes the window.
    std::vector<std::pair<QQuickItem*, double>> disabled;
    for (QQuickItem* control : scene.controls) {
        const QRectF shown = picture.shown(control, controlArea(control));
        // Controls need at least 4 by 4 pixels, the band that surface and edgeRatio sample around
        // and inside them.
        if (shown.width() < 4 || shown.height() < 4 || popups.hides(control, shown)) continue;
        const QRect pixels = picture.pixels(shown);
        const QColor surface = picture.surface(pixels);
        if (!control->isEnabled()) {
            disabled.emplace_back(control, contrastRatio(picture.strongest(pixels, surface), surface));
            continue;
        }
        const bool boxed = control->inherits("QQuickButton") || control->inherits("QQuickComboBox") ||
                           control->inherits("QQuickTextField");
        const bool flat = control->property("flat").toBool();
        // Only three kinds are judged: framed non-flat controls, LinkButtons and flat framed
        // buttons; any other control, such as an item reached by Tab, is counted in no total and
        // never reported.
        if (boxed && !flat) {
            ++report.controls;
            // The face is sampled 3 pixels in, past the edge strips; a control passes if either
            // face or edge reaches 3:1, e.g. a white face on a white surface passes by a dark
            // enough border alone.
            const QColor face = picture.mostFrequent(pixels.adjusted(3, 3, -3, -3));
            const double faceRatio = contrastRatio(face, surface);
            const double edge = picture.edgeRatio(pixels, surface);
            if (std::max(faceRatio, edge) < kControlRatio) {
                report.findings.push_back("control " + describe(control) + ": face " + colourText(face) +
                                          " " + ratioText(faceRatio) + ", edge " + ratioText(edge) + " on " +
                                          colourText(surface) + ", needs " + ratioText(kControlRatio));
            }
        } else if (typeName(control) == QLatin1String("LinkButton")) {
            ++report.controls;
            const QColor ink = picture.strongest(pixels, surface);
            // A link's label must have a saturation of at least 0.25, so a black or grey link
            // fails however dark it is.
            if (ink.hsvSaturationF() < 0.25) {
                report.findings.push_back("link " + describe(control) + ": its label " + colourText(ink) +
                                          " is not set apart by a colour of its own");
            }
        } else if (boxed && flat) {
            ++report.controls;
            const double ratio = contrastRatio(picture.strongest(pixels, surface), surface);
            if (ratio < kControlRatio) {
                report.findings.push_back("flat button " + describe(control) + ": its mark " +
                                          ratioText(ratio) + ", needs " + ratioText(kControlRatio));
            }
        }
    }

    // Without disabled controls the window is left as it was, with no second picture taken.
    if (disabled.empty()) return report;
    // All are enabled before one new picture, so a single grab serves them all; enabling an
    // ancestor can also enable items beside the control.
    for (auto& [control, ratio] : disabled) enable(control);
    const QImage enabledImage = settledImage(window);
    const Picture enabledPicture(enabledImage, window.size());
    for (const auto& [control, disabledRatio] : disabled) {
        ++report.disabledControls;
        // Measured with the same area rules in the enabled picture, but with no size or popup
        // skip.
        const QRect pixels = enabledPicture.pixels(enabledPicture.shown(control, controlArea(control)));
        const QColor surface = enabledPicture.surface(pixels);
        const double enabledRatio = contrastRatio(enabledPicture.strongest(pixels, surface), surface);
        // The disabled form may reach at most 0.67 of the enabled ratio, e.g. an enabled ratio of
        // 6.0 allows a disabled one of up to 4.02.
        if (disabledRatio > enabledRatio * kDimmerPart) {
            report.findings.push_back("disabled " + describe(control) + ": " + ratioText(disabledRatio) +
                                      " against its surface, enabled " + ratioText(enabledRatio) +
                                      "; not visibly dimmer");
        }
    }
    return report;
}

}  // namespace tarnelscreens
