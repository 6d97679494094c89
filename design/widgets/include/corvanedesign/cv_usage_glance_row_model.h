// The QML side of CVUsageGlanceRow: every text, the verdict's status and whether the row acts. Main thread
// only. `planLabel` and `windowMinutes` are undefined when absent; `resetsAt` an invalid date (QML's
// default); `pace` the host's CVUsagePaceModel (none: unknown); `action` a function, or anything else for an
// inert row.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "corvanedesign/cv_usage_glance_row.h"
#include "corvanedesign/cv_usage_pace_model.h"

namespace corvanedesign {

// The row_ value is the source of every derived text, while planLabel_, windowMinutes_, resetsAt_
// and now_ keep the inputs as QML gave them, so each property reads back undefined or an invalid
// date rather than a converted form. Every property, input or derived, notifies through the single
// changed signal, so a binding on any text re-reads after any setter signals.
class CVUsageGlanceRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString providerName READ providerName WRITE setProviderName NOTIFY changed)
    Q_PROPERTY(QVariant planLabel READ planLabel WRITE setPlanLabel NOTIFY changed)
    Q_PROPERTY(double usedFraction READ usedFraction WRITE setUsedFraction NOTIFY changed)
    Q_PROPERTY(QVariant windowMinutes READ windowMinutes WRITE setWindowMinutes NOTIFY changed)
    Q_PROPERTY(QDateTime resetsAt READ resetsAt WRITE setResetsAt NOTIFY changed)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY changed)
    Q_PROPERTY(CVUsagePaceModel* pace READ pace WRITE setPace NOTIFY changed)
    Q_PROPERTY(QJSValue action READ action WRITE setAction NOTIFY changed)
    Q_PROPERTY(bool showsPlan READ showsPlan NOTIFY changed)
    Q_PROPERTY(QString planText READ planText NOTIFY changed)
    Q_PROPERTY(QString usedLine READ usedLine NOTIFY changed)
    Q_PROPERTY(QString resetLine READ resetLine NOTIFY changed)
    Q_PROPERTY(QString paceLine READ paceLine NOTIFY changed)
    Q_PROPERTY(int paceStatus READ paceStatus NOTIFY changed)
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY changed)
    Q_PROPERTY(bool hasAction READ hasAction NOTIFY changed)

  public:
    using QObject::QObject;

    QString providerName() const { return row_.providerName; }
    void setProviderName(const QString& name);
    QVariant planLabel() const { return planLabel_; }
    void setPlanLabel(const QVariant& label);
    double usedFraction() const { return row_.usedFraction; }
    void setUsedFraction(double fraction);
    QVariant windowMinutes() const { return windowMinutes_; }
    void setWindowMinutes(const QVariant& minutes);
    QDateTime resetsAt() const { return resetsAt_; }
    void setResetsAt(const QDateTime& resetsAt);
    QDateTime now() const { return now_; }
    void setNow(const QDateTime& now);
    CVUsagePaceModel* pace() const { return pace_; }
    void setPace(CVUsagePaceModel* pace);
    QJSValue action() const { return action_; }
    void setAction(const QJSValue& action);

    // False both for an absent label and for an empty one, while planText gives an empty string in
    // both cases, so the view can bind the text without checking and let this flag decide
    // visibility.
    bool showsPlan() const { return row_.planLabel && !row_.planLabel->isEmpty(); }
    QString planText() const { return row_.planLabel.value_or(QString()); }
    QString usedLine() const { return row_.usedLine(); }
    QString resetLine() const { return row_.resetLine(); }
    QString paceLine() const { return row_.paceLine(); }
    // Reads the pace held in row_, not pace_, and converts the CVStatus value to int for QML; a
    // default pace in row_ is unknown, which maps to idle.
    int paceStatus() const { return CVUsagePace::status(row_.pace.state()); }
    QString accessibilityText() const { return row_.accessibilityText(); }
    // Only a callable QJSValue counts; undefined, null, a string or a number all leave the row
    // inert, the same test activate is documented to apply.
    bool hasAction() const { return action_.isCallable(); }

    // Runs the action; nothing for an inert row.
    Q_INVOKABLE void activate();

  signals:
    // One signal for every property, inputs and texts alike.
    void changed();

  private:
    void refresh();

    // Holds the converted inputs that usedLine, resetLine, paceLine and accessibilityText are
    // computed from on each read.
    CVUsageGlanceRow row_;
    QVariant planLabel_;
    QVariant windowMinutes_;
    QDateTime resetsAt_;
    QDateTime now_;
    // A QPointer, so a pace model destroyed elsewhere reads back as null instead of a dangling
    // pointer.
    QPointer<CVUsagePaceModel> pace_;
    // Kept exactly as set, even when not callable, so the property reads back what QML assigned.
    QJSValue action_;
};

}  // namespace corvanedesign
