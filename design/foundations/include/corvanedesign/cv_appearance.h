// CVAppearance: whether the design library draws light or dark, and whether it keeps still.
//
// QML: the singleton `CVAppearance`, one per engine; read `CVAppearance.isDark` and
// `CVAppearance.reduceMotion` in bindings (both notify). Programs set the overrides in C++ through
// corvanedesign::designAppearance(engine) or in QML (`CVAppearance.schemeOverride = CVAppearance.Dark`).
//
// Order of the answers: the override, else the desktop's color-scheme (the settings portal), else the
// lightness of the application palette's window colour. Reduce motion: the override, else the desktop's
// animation setting, else off. Lives on the main thread; never fails.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <memory>

#include "corvanedesign/desktop_settings.h"

class QQmlEngine;
class QJSEngine;

namespace corvanedesign {

class CVAppearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)
    Q_PROPERTY(Scheme schemeOverride READ schemeOverride WRITE setSchemeOverride NOTIFY changed)
    Q_PROPERTY(Motion motionOverride READ motionOverride WRITE setMotionOverride NOTIFY changed)
  public:
    enum Scheme { FollowDesktop, Light, Dark };
    Q_ENUM(Scheme)
    enum Motion { FollowDesktopMotion, ReducedMotion, FullMotion };
    Q_ENUM(Motion)

    explicit CVAppearance(std::unique_ptr<DesktopSettings> desktop, QObject* parent = nullptr);
    ~CVAppearance() override;
    static CVAppearance* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    bool isDark() const { return isDark_; }
    bool reduceMotion() const { return reduceMotion_; }
    Scheme schemeOverride() const { return schemeOverride_; }
    Motion motionOverride() const { return motionOverride_; }
    void setSchemeOverride(Scheme scheme);
    void setMotionOverride(Motion motion);

  signals:
    void changed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Recomputes both answers; true (and `changed` emitted) when either differs.
    bool update();

    std::unique_ptr<DesktopSettings> desktop_;
    Scheme schemeOverride_ = FollowDesktop;
    Motion motionOverride_ = FollowDesktopMotion;
    bool isDark_ = false;
    bool reduceMotion_ = false;
};

// The engine's one CVAppearance (a child of the engine, made on first use with the portal's settings); the
// QML singleton and every design token of that engine follow it.
CVAppearance* appearanceOf(QQmlEngine& engine);

}  // namespace corvanedesign
