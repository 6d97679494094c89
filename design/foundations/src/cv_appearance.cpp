/*
 * Resolves two appearance flags, dark scheme and reduced motion, and keeps one resolver per QML
 * engine. For each flag, an app override comes first, then the desktop settings source, and for
 * the scheme only, the application window palette. It re-resolves when the desktop settings signal
 * a change, when an application-wide event filter sees a palette change, and when an override is
 * set. It emits changed only when a result flips. appearanceOf finds or creates the engine's
 * instance, so QML singletons and C++ callers share the same state.
 */
#include "corvanedesign/cv_appearance.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>

#include "corvanedesign/corvane_palette.h"

namespace corvanedesign {

namespace {

// Reads the palette's window colour as a hex name and lets the palette rules judge whether that
// surface is dark.
bool windowPaletteIsDark() {
    return CorvanePalette::isDarkSurface(QGuiApplication::palette().color(QPalette::Window).name());
}

}  // namespace

CVAppearance::CVAppearance(std::unique_ptr<DesktopSettings> desktop, QObject* parent)
    : QObject(parent), desktop_(std::move(desktop)) {
    if (desktop_) connect(desktop_.get(), &DesktopSettings::changed, this, &CVAppearance::update);
    // The application palette changes with the desktop theme where no portal speaks for it.
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(this);
    // Resolving once here means isDark_ and reduceMotion_ reflect the sources before anyone reads
    // them.
    update();
}

CVAppearance::~CVAppearance() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
}

CVAppearance* CVAppearance::create(QQmlEngine* engine, QJSEngine* /*scriptEngine*/) {
    return appearanceOf(*engine);
}

CVAppearance* appearanceOf(QQmlEngine& engine) {
    // An empty name matches any direct child of this type, so an engine gets at most one instance
    // through this path.
    auto* appearance = engine.findChild<CVAppearance*>(QString(), Qt::FindDirectChildrenOnly);
    if (appearance == nullptr) {
        appearance = new CVAppearance(makePortalDesktopSettings(), &engine);
        // The engine's child, not the script engine's: a program reaches it before and after any QML runs.
        QJSEngine::setObjectOwnership(appearance, QJSEngine::CppOwnership);
    }
    return appearance;
}

void CVAppearance::setSchemeOverride(Scheme scheme) {
    if (scheme == schemeOverride_) return;
    schemeOverride_ = scheme;
    // The override property itself changed even when the resolved flags did not, so changed is
    // still sent; when update returns true it has already emitted, which avoids a second signal.
    if (!update()) emit changed();
}

void CVAppearance::setMotionOverride(Motion motion) {
    if (motion == motionOverride_) return;
    motionOverride_ = motion;
    if (!update()) emit changed();
}

bool CVAppearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
        update();
    }
    // The event is never consumed, so other receivers still see the palette change.
    return QObject::eventFilter(watched, event);
}

bool CVAppearance::update() {
    bool dark = false;
    if (schemeOverride_ != FollowDesktop) {
        dark = schemeOverride_ == Dark;
    } else if (const auto desktop = desktop_ ? desktop_->prefersDark() : std::nullopt) {
        dark = *desktop;
    } else {
        dark = windowPaletteIsDark();
    }
    bool still = false;
    if (motionOverride_ != FollowDesktopMotion) {
        still = motionOverride_ == ReducedMotion;
    } else if (const auto desktop = desktop_ ? desktop_->reducesMotion() : std::nullopt) {
        still = *desktop;
    }
    // The return value tells the setters whether changed has already been emitted.
    if (dark == isDark_ && still == reduceMotion_) return false;
    isDark_ = dark;
    reduceMotion_ = still;
    emit changed();
    return true;
}

}  // namespace corvanedesign
