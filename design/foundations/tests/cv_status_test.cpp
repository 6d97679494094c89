/*
 * Tests the status vocabulary in cvstatus and the QML-facing CVStatus object. One table fixes each
 * status's raw string, label, symbol name and attention rank, and the light and dark colours its
 * tokens resolve to. The other tests check three things: only exact raw strings decode, optional
 * statuses fall back to Idle, and empty texts are shown as given. CVColor reads its colours
 * through a CVAppearance built on FakeDesktopSettings, so setting the scheme override switches
 * what the colour properties return.
 */
#include <gtest/gtest.h>

#include "corvanedesign/cv_color.h"
#include "corvanedesign/cv_status.h"
#include "fake_desktop_settings.h"

namespace corvanedesign {
namespace {

// Rows follow the order of cvstatus::allCases, and a row's position is also its attention rank, so
// Blocked is rank 0 and Idle rank 3; reordering rows or the enum breaks both checks at once.
TEST(CVStatusTest, TableInDeclarationOrder) {
    const struct {
        CVStatus::Value status;
        QString raw;
        QString label;
        QString symbol;
        const char* lightText;
        const char* lightMark;
        const char* darkText;
        const char* darkMark;
    } rows[] = {
        {CVStatus::Blocked, "blocked", "Blocked", "exclamationmark.octagon.fill", "#c23a4b", "#dc2626",
         "#f87171", "#f87171"},
        {CVStatus::NeedsYou, "needsYou", "Needs you", "hand.raised.fill", "#946300", "#c77700", "#fbbf24",
         "#fbbf24"},
        {CVStatus::Working, "working", "Working", "arrow.triangle.2.circlepath", "#137f52", "#16a34a",
         "#34d399", "#34d399"},
        {CVStatus::Idle, "idle", "Idle", "pause.circle", "#737780", "#737780", "#80848e", "#80848e"},
    };
    // The fake desktop starts with no preference, so only the scheme override set inside the loop
    // decides light or dark.
    CVAppearance appearance(std::make_unique<FakeDesktopSettings>());
    CVColor color(&appearance);
    int rank = 0;
    for (const auto& row : rows) {
        const std::string name = row.raw.toStdString();
        EXPECT_EQ(cvstatus::allCases[rank], row.status) << name;
        // rank is compared first and incremented afterwards, so it matches the index used for
        // allCases on the line above.
        EXPECT_EQ(cvstatus::attentionRank(row.status), rank++) << name;
        EXPECT_EQ(cvstatus::rawValue(row.status), row.raw) << name;
        EXPECT_EQ(cvstatus::label(row.status), row.label) << name;
        EXPECT_EQ(cvstatus::symbol(row.status), row.symbol) << name;
        EXPECT_EQ(cvstatus::fromRawValue(row.raw), row.status) << name;
        // Round trip through JSON: the encoded value must decode back to the same status.
        EXPECT_EQ(cvstatus::fromJson(cvstatus::toJson(row.status)), row.status) << name;
        for (const bool dark : {false, true}) {
            appearance.setSchemeOverride(dark ? CVAppearance::Dark : CVAppearance::Light);
            // colorToken and markToken name properties of CVColor; toLatin1 gives the char* that
            // QObject::property needs, and the value is read after the override so it reflects the
            // current scheme.
            const auto text = color.property(cvstatus::colorToken(row.status).toLatin1()).value<QColor>();
            const auto mark = color.property(cvstatus::markToken(row.status).toLatin1()).value<QColor>();
            // QColor::name() yields lower-case #rrggbb without alpha, which is why the expected
            // strings are lower-case six-digit hex.
            EXPECT_EQ(text.name(), dark ? row.darkText : row.lightText) << name << " dark " << dark;
            EXPECT_EQ(mark.name(), dark ? row.darkMark : row.lightMark) << name << " dark " << dark;
        }
    }
}

// Decoding is exact: a different case, a leading space, an empty string, a number or null each
// throw StatusDecodingError instead of yielding a status.
TEST(CVStatusTest, OnlyTheExactRawStringsDecode) {
    EXPECT_EQ(cvstatus::toJson(CVStatus::NeedsYou), QJsonValue("needsYou"));
    for (const QJsonValue& json : {QJsonValue("NeedsYou"), QJsonValue("needsyou"), QJsonValue(" idle"),
                                   QJsonValue(""), QJsonValue(1), QJsonValue(QJsonValue::Null)}) {
        EXPECT_THROW(cvstatus::fromJson(json), StatusDecodingError) << json.toString().toStdString();
    }
    // The namespace function returns something that tests false when the case differs.
    EXPECT_FALSE(cvstatus::fromRawValue(u"Blocked"));
    // The QML object answers with a QVariant: invalid when nothing matches, the enum's int when a
    // raw string matches.
    const CVStatus qml;
    EXPECT_FALSE(qml.fromRawValue("Working").isValid());
    EXPECT_EQ(qml.fromRawValue("working").toInt(), CVStatus::Working);
}

// orIdle turns anything that is not an in-range status, including absent, null, 9 and -1, into
// Idle.
TEST(CVStatusTest, OptionalStatusFallsBackToIdleForDrawing) {
    const CVStatus qml;
    const struct {
        const char* name;
        QVariant status;
        int expected;
    } rows[] = {
        {"absent", QVariant(), CVStatus::Idle},
        {"null", QVariant::fromValue(nullptr), CVStatus::Idle},
        {"blocked", int(CVStatus::Blocked), CVStatus::Blocked},
        {"out of range", 9, CVStatus::Idle},
        {"negative", -1, CVStatus::Idle},
    };
    for (const auto& row : rows) EXPECT_EQ(qml.orIdle(row.status), row.expected) << row.name;
}

// Only an absent or null text falls back to the status label; an empty string is shown as it is,
// empty.
TEST(CVStatusTest, StatusTextShowsTheGivenTextEvenWhenEmpty) {
    const CVStatus qml;
    const struct {
        const char* name;
        QVariant text;
        QString expected;
    } rows[] = {
        {"absent", QVariant(), "Needs you"},
        {"null", QVariant::fromValue(nullptr), "Needs you"},
        {"empty", QVariant(QString("")), ""},
        {"given", QVariant(QString("Waiting for approval")), "Waiting for approval"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(qml.displayText(CVStatus::NeedsYou, row.text), row.expected) << row.name;
}

}  // namespace
}  // namespace corvanedesign
