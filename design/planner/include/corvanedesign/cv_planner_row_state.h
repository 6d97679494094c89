// CVPlannerRowState: the decisions behind the QML view CVPlannerRow (one planner item in a list): which of
// the optional lines show, and the one accessibility label the whole row reads as.
//
// Guarantees: an optional text shows only when present and not empty (untrimmed); the label joins the status
// label, title, app name, version and type label with ", ", leaving out absent and empty parts. From QML an
// unset text is the empty text, which counts as absent. Threads: `plannerRowAccessibilityText` any; the
// object lives on the main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <optional>

#include "corvanedesign/cv_status.h"

namespace corvanedesign {

QString plannerRowAccessibilityText(CVStatus::Value status, const QString& title,
                                    const std::optional<QString>& appName,
                                    const std::optional<QString>& version,
                                    const std::optional<QString>& typeLabel);

class CVPlannerRowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvanedesign::CVStatus::Value status MEMBER status_ NOTIFY changed)
    Q_PROPERTY(QString title MEMBER title_ NOTIFY changed)
    Q_PROPERTY(QString appName MEMBER appName_ NOTIFY changed)
    Q_PROPERTY(QString version MEMBER version_ NOTIFY changed)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel_ NOTIFY changed)
    Q_PROPERTY(bool showsAppLine READ showsAppLine NOTIFY changed)
    Q_PROPERTY(bool showsVersion READ showsVersion NOTIFY changed)
    Q_PROPERTY(bool showsTypeLabel READ showsTypeLabel NOTIFY changed)
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY changed)
    Q_PROPERTY(int iconSize READ iconSizePoints CONSTANT)
  public:
    explicit CVPlannerRowState(QObject* parent = nullptr);

    // The side of the square icon box, and the size of the app icon the image form builds.
    static constexpr int iconSize = 20;
    int iconSizePoints() const { return iconSize; }

    bool showsAppLine() const { return !appName_.isEmpty(); }
    bool showsVersion() const { return !version_.isEmpty(); }
    bool showsTypeLabel() const { return !typeLabel_.isEmpty(); }
    QString accessibilityText() const;

  signals:
    void changed();

  private:
    CVStatus::Value status_ = CVStatus::Idle;
    QString title_;
    QString appName_;
    QString version_;
    QString typeLabel_;
};

}  // namespace corvanedesign
