// The app switcher's shared values: one app as the host describes it, and the three sort orders.
//
// Plain values, safe on any thread. Building an app from QML data never fails: unusable fields are absent.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

#include "corvanedesign/cv_status.h"

namespace corvanedesign {

struct CVAppSwitcherApp {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int status READ statusValue)
    Q_PROPERTY(QString workingVersion READ workingVersionText)
    Q_PROPERTY(QString reasonLine READ reasonLineText)
    Q_PROPERTY(bool needsUpdate MEMBER needsUpdate)
    Q_PROPERTY(QString resolvedStatusWord READ resolvedStatusWord)
    Q_PROPERTY(QString accessibilitySummary READ accessibilitySummary)

  public:
    QString id;
    QString name;
    CVStatus::Value status = CVStatus::Idle;
    std::optional<QString> statusWord;
    std::optional<QString> reasonLine;
    bool needsUpdate = false;
    std::optional<qint64> rank;
    std::optional<QString> workingVersion;
    std::optional<QDateTime> lastActiveAt;

    // statusWord when not empty (blanks count as a word), else "Needs update" when it needs one, else the
    // label of its status.
    QString resolvedStatusWord() const;
    QString scopedID(const QString& scope) const { return scope + QLatin1Char('/') + id; }
    // The switcher row's spoken label: name, working version, status word and reason line, empty ones left
    // out, joined with ", ".
    QString accessibilitySummary() const;

    // From a QML object (keys named like the fields; status as its raw value text or number, lastActiveAt as
    // a Date) or from an app already wrapped in a QVariant.
    static CVAppSwitcherApp fromVariant(const QVariant& value);

    friend bool operator==(const CVAppSwitcherApp&, const CVAppSwitcherApp&) = default;

  private:
    int statusValue() const { return static_cast<int>(status); }
    QString workingVersionText() const { return workingVersion.value_or(QString()); }
    QString reasonLineText() const { return reasonLine.value_or(QString()); }
};

size_t qHash(const CVAppSwitcherApp& app, size_t seed = 0);

enum class CVAppSwitcherSort { needsUpdate, name, recentlyActive };

inline constexpr CVAppSwitcherSort allAppSwitcherSorts[] = {
    CVAppSwitcherSort::needsUpdate, CVAppSwitcherSort::name, CVAppSwitcherSort::recentlyActive};

QString rawValue(CVAppSwitcherSort sort);
QString title(CVAppSwitcherSort sort);
QString symbolName(CVAppSwitcherSort sort);
// Exactly one of the three raw values, case-sensitive and untrimmed; anything else gives none.
std::optional<CVAppSwitcherSort> appSwitcherSortFromRaw(const QString& raw);

}  // namespace corvanedesign

Q_DECLARE_METATYPE(corvanedesign::CVAppSwitcherApp)
