/*
 * Turns QML values into CVAppSwitcherApp records, derives an app's status word and spoken summary,
 * hashes a record over its fields, and maps each sort option to its raw value, title and symbol
 * name. fromVariant accepts either a wrapped record or a map keyed by field name; its helpers fall
 * back to idle status and no rank on input they cannot read. appSwitcherSortFromRaw inverts
 * rawValue by searching every sort.
 */
#include "corvanedesign/cv_app_switcher_app.h"

#include <QHashFunctions>

#include "corvanedesign/cv_accessibility_label.h"
#include "corvanedesign/qml_optional.h"
#include "whole_number.h"

namespace corvanedesign {

namespace {

// A status from QML: its raw value text ("needsYou") or its enum number; anything else is idle.
CVStatus::Value statusFromVariant(const QVariant& value) {
    // Strings are tried first as raw status text, so "needsYou" matches by name and an unknown
    // text gives Idle instead of being read as a number.
    if (value.typeId() == QMetaType::QString) {
        return cvstatus::fromRawValue(value.toString()).value_or(CVStatus::Idle);
    }
    return cvstatus::fromVariant(value).value_or(CVStatus::Idle);
}

// A QML number may be fractional, infinite or beyond 64 bits; only a whole number in the Int range is a rank.
std::optional<qint64> rankFromVariant(const QVariant& value) {
    if (isAbsent(value)) {
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        return value.toLongLong();
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? exactWholeNumber(number) : std::nullopt;
}

}  // namespace

QString CVAppSwitcherApp::resolvedStatusWord() const {
    // An empty custom word counts as absent, so the fallback order is custom word, then "Needs
    // update", then the status label.
    if (statusWord && !statusWord->isEmpty()) {
        return *statusWord;
    }
    if (needsUpdate) {
        return QStringLiteral("Needs update");
    }
    return cvstatus::label(status);
}

QString CVAppSwitcherApp::accessibilitySummary() const {
    // Absent version and reason become empty strings, which the joiner drops; e.g. only a name and
    // needsUpdate give "Notes, Needs update".
    return joinedAccessibilityLabel(
        {name, workingVersion.value_or(QString()), resolvedStatusWord(), reasonLine.value_or(QString())});
}

CVAppSwitcherApp CVAppSwitcherApp::fromVariant(const QVariant& value) {
    // A value already holding the struct is returned as is; anything else is read as a map, so a
    // non-map value yields an app with empty id and name and idle status.
    if (value.metaType() == QMetaType::fromType<CVAppSwitcherApp>()) {
        return value.value<CVAppSwitcherApp>();
    }
    const QVariantMap map = value.toMap();
    CVAppSwitcherApp app;
    app.id = map.value(QStringLiteral("id")).toString();
    app.name = map.value(QStringLiteral("name")).toString();
    app.status = statusFromVariant(map.value(QStringLiteral("status")));
    app.statusWord = optionalString(map.value(QStringLiteral("statusWord")));
    app.reasonLine = optionalString(map.value(QStringLiteral("reasonLine")));
    app.needsUpdate = map.value(QStringLiteral("needsUpdate")).toBool();
    app.rank = rankFromVariant(map.value(QStringLiteral("rank")));
    app.workingVersion = optionalString(map.value(QStringLiteral("workingVersion")));
    const QVariant lastActive = map.value(QStringLiteral("lastActiveAt"));
    // A date that does not convert to a valid QDateTime leaves lastActiveAt absent rather than
    // holding an invalid date.
    if (!isAbsent(lastActive) && lastActive.toDateTime().isValid()) {
        app.lastActiveAt = lastActive.toDateTime();
    }
    return app;
}

size_t qHash(const CVAppSwitcherApp& app, size_t seed) {
    // Absent optionals hash as 0; present ones are mixed together with a leading 1, a marker the
    // absent case lacks.
    const auto optionalHash = [](const auto& field) { return field ? qHashMulti(1, *field) : size_t{0}; };
    return qHashMulti(seed, app.id, app.name, static_cast<int>(app.status), optionalHash(app.statusWord),
                      optionalHash(app.reasonLine), app.needsUpdate, optionalHash(app.rank),
                      optionalHash(app.workingVersion), optionalHash(app.lastActiveAt));
}

// recentlyActive breaks to the final return, which also answers for any value outside the listed
// enumerators; title and symbolName follow the same pattern.
QString rawValue(CVAppSwitcherSort sort) {
    switch (sort) {
        case CVAppSwitcherSort::needsUpdate:
            return QStringLiteral("needsUpdate");
        case CVAppSwitcherSort::name:
            return QStringLiteral("name");
        case CVAppSwitcherSort::recentlyActive:
            break;
    }
    return QStringLiteral("recentlyActive");
}

QString title(CVAppSwitcherSort sort) {
    switch (sort) {
        case CVAppSwitcherSort::needsUpdate:
            return QStringLiteral("Needs update");
        case CVAppSwitcherSort::name:
            return QStringLiteral("Name");
        case CVAppSwitcherSort::recentlyActive:
            break;
    }
    return QStringLiteral("Recently active");
}

QString symbolName(CVAppSwitcherSort sort) {
    switch (sort) {
        case CVAppSwitcherSort::needsUpdate:
            return QStringLiteral("exclamationmark.arrow.trianglehead.2.clockwise.rotate.90");
        case CVAppSwitcherSort::name:
            return QStringLiteral("textformat.abc");
        case CVAppSwitcherSort::recentlyActive:
            break;
    }
    return QStringLiteral("clock.arrow.circlepath");
}

// Exact, case-sensitive match against each sort's raw value, so "Name" or " name" give none.
std::optional<CVAppSwitcherSort> appSwitcherSortFromRaw(const QString& raw) {
    for (const CVAppSwitcherSort sort : allAppSwitcherSorts) {
        if (raw == rawValue(sort)) {
            return sort;
        }
    }
    return std::nullopt;
}

}  // namespace corvanedesign
