#include <QDate>

#include "corvanedesign/cv_planner_draft.h"

namespace corvanedesign {
namespace {

// A piece of a day text: only ASCII digits, exactly `length` of them; no sign.
std::optional<int> dayPiece(QStringView piece, qsizetype length) {
    if (piece.size() != length) {
        return std::nullopt;
    }
    int value = 0;
    for (const QChar c : piece) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace

QTimeZone CVPlannerDraft::utcCalendar() {
    const QTimeZone named(QByteArrayLiteral("UTC"));
    return named.isValid() ? named : QTimeZone(0);
}

QString CVPlannerDraft::dayText(const QDateTime& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (date.isValid()) {
        const QDate utcDay = date.toTimeZone(utcCalendar()).date();
        // QDate counts the year before 1 AD as -1; the calendar's year of an era has no sign.
        year = utcDay.year() < 0 ? -utcDay.year() : utcDay.year();
        month = utcDay.month();
        day = utcDay.day();
    }
    return QString::asprintf("%04d-%02d-%02d", year, month, day);
}

std::optional<QDateTime> CVPlannerDraft::parseDayText(QStringView text) {
    const QList<QStringView> pieces = text.split(u'-', Qt::KeepEmptyParts);
    if (pieces.size() != 3) {
        return std::nullopt;
    }
    const std::optional<int> year = dayPiece(pieces[0], 4);
    const std::optional<int> month = dayPiece(pieces[1], 2);
    const std::optional<int> day = dayPiece(pieces[2], 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
        return std::nullopt;
    }
    // Year 0 is the year before 1 AD, which QDate numbers -1.
    const QDate firstOfMonth(*year == 0 ? -1 : *year, *month, 1);
    return QDateTime(firstOfMonth.addDays(*day - 1), QTime(0, 0), utcCalendar());
}

QDateTime CVPlannerDraft::utcDayStart(const QDateTime& date) {
    return parseDayText(dayText(date)).value_or(date);
}

}  // namespace corvanedesign
