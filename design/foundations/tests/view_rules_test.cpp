/*
 * Tests the pure rules behind the row, message and app icon views, through the C++ namespaces and
 * the QML-facing objects. Each test is a table of inputs with the outcome the views depend on:
 * which leading slot a row gets, how a count reads, when an action button shows, the
 * platform-update copy, and an icon's monogram, corner radius and content. The rules only take
 * QVariant, QJSValue or optional inputs, so no view needs to be built.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QJSEngine>
#include <QLocale>

#include "corvanedesign/cv_app_icon_rules.h"
#include "corvanedesign/cv_message_rules.h"
#include "corvanedesign/cv_row_rules.h"
#include "corvanedesign/cv_status.h"

namespace corvanedesign {
namespace {

// A valid status always wins over a symbol, while a null or out-of-range status counts as no
// status at all, so 7 with no symbol gives none.
TEST(ViewRulesTest, RowLeadingSlot) {
    const QVariant none;
    const struct {
        const char* name;
        QVariant status;
        QVariant symbol;
        rowrules::Leading expected;
    } rows[] = {
        {"neither", none, none, rowrules::Leading::none},
        {"symbol only", none, QString("externaldrive"), rowrules::Leading::symbol},
        {"status only", int(CVStatus::Working), none, rowrules::Leading::statusDot},
        {"status wins over symbol", int(CVStatus::Idle), QString("wifi"), rowrules::Leading::statusDot},
        {"null status", QVariant::fromValue(nullptr), none, rowrules::Leading::none},
        {"out-of-range status", 7, none, rowrules::Leading::none},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rowrules::leading(row.status, row.symbol), row.expected) << row.name;

    // The QML object answers with a map; a status dot carries the status label as its accessible
    // name, while a symbol fills the slot without being announced.
    const CVRowRules qml;
    const auto dot = qml.leading(int(CVStatus::Blocked), QString("wifi"));
    EXPECT_EQ(dot.value("accessibleName").toString(), "Blocked");
    const auto symbol = qml.leading(none, QString("wifi"));
    EXPECT_TRUE(symbol.value("slot").toBool());
    EXPECT_FALSE(symbol.value("dot").toBool());
    EXPECT_EQ(symbol.value("accessibleName").toString(), "") << "a symbol is not announced";
}

TEST(ViewRulesTest, SectionCount) {
    // countText formats with the default locale, so US English is set for comma grouping and the
    // previous default is restored at the end; EXPECT failures don't return early, so the restore
    // always runs.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const CVRowRules qml;
    const struct {
        const char* name;
        QVariant count;
        QString expected;
    } rows[] = {
        {"none", QVariant(), ""},
        {"zero", 0, ""},
        {"one", 1, "1"},
        {"thousands grouped", 12000, "12,000"},
        {"negative", -1500, "-1,500"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(qml.countText(row.count), row.expected) << row.name;
        // displayedCount is valid exactly when countText is not empty, so absent and zero counts
        // both give an invalid value.
        EXPECT_EQ(qml.displayedCount(row.count).isValid(), !row.expected.isEmpty()) << row.name;
    }
    QLocale::setDefault(saved);
}

// The action shows only with a title present, even an empty one, and a callable action; a string
// held in a QJSValue is not enough.
TEST(ViewRulesTest, ActionButtonNeedsTitleAndCallable) {
    QJSEngine engine;
    const QJSValue function = engine.evaluate("(function() {})");
    const QJSValue text = engine.toScriptValue(QString("Retry"));
    const struct {
        const char* name;
        QVariant title;
        QJSValue action;
        bool expected;
    } rows[] = {
        {"both", QString("Retry"), function, true},
        {"empty title still a button", QString(""), function, true},
        {"title without action", QString("Retry"), QJSValue(), false},
        {"action without title", QVariant(), function, false},
        {"action that is no function", QString("Retry"), text, false},
    };
    const CVMessageRules rules;
    for (const auto& row : rows)
        EXPECT_EQ(rules.showsAction(row.title, row.action), row.expected) << row.name;
}

TEST(ViewRulesTest, PlatformUpdateDetail) {
    // The note is appended after one space only when it is present and not empty; otherwise the
    // sentence stands alone.
    const QString sentence = "This screen uses an endpoint your Corvane hasn't shipped yet.";
    const struct {
        const char* name;
        std::optional<QString> note;
        QString expected;
    } rows[] = {
        {"no note", std::nullopt, sentence},
        {"empty note", QString(""), sentence},
        {"note", QString("Showing cached data."), sentence + " Showing cached data."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(platformupdatecopy::detailWith(row.note), row.expected) << row.name;
        // The accessible name always prefixes the same detail with the headline sentence.
        EXPECT_EQ(platformupdatecopy::accessibleNameWith(row.note),
                  "Needs a platform update. " + row.expected)
            << row.name;
    }
    EXPECT_EQ(platformupdatecopy::status, CVStatus::Idle);
    EXPECT_EQ(platformupdatecopy::symbol, "arrow.up.circle");
}

// The monogram is the first letter or digit after skipping spaces, punctuation and emoji,
// upper-cased with its combining mark kept; text with none gives nullopt.
TEST(ViewRulesTest, Monogram) {
    const struct {
        const char* name;
        std::optional<QString> text;
        std::optional<QString> expected;
    } rows[] = {
        {"none", std::nullopt, std::nullopt},
        {"empty", QString(""), std::nullopt},
        {"lower-case p", QString("planner"), QString("P")},
        {"spaces then digit", QString("   7zip"), QString("7")},
        {"punctuation only", QString("!?- ."), std::nullopt},
        {"punctuation before letter", QString("(beta) app"), QString("B")},
        {"accented letter keeps its mark",
         QString::fromUtf8("e\xCC\x81"
                           "clair"),
         QString::fromUtf8("E\xCC\x81")},
        {"emoji skipped", QString::fromUtf8("\xF0\x9F\x9A\x80rocket"), QString("R")},
        {"non-Latin", QString::fromUtf8("\xD0\xBC\xD0\xB8\xD1\x80"), QString::fromUtf8("\xD0\x9C")},
    };
    for (const auto& row : rows) EXPECT_EQ(appicon::monogram(row.text), row.expected) << row.name;
}

// Every expected radius is a whole number, so the doubles compare exactly with EXPECT_EQ.
TEST(ViewRulesTest, IconCornerRadiusAndContent) {
    const struct {
        double size;
        double expected;
    } radii[] = {{20, 4}, {64, 14}, {0, 0}, {29, 6}, {36, 8}};
    for (const auto& row : radii) EXPECT_EQ(appicon::cornerRadius(row.size), row.expected) << row.size;

    const QVariant none;
    const struct {
        const char* name;
        QVariant image;
        QVariant tint;
        appicon::Content expected;
    } rows[] = {
        {"image and tint show the image", QString("qrc:/icon.png"), QColor(Qt::red), appicon::Content::image},
        {"tint only", none, QColor(Qt::red), appicon::Content::tintedTile},
        {"empty image url", QString(""), none, appicon::Content::neutralTile},
        {"nothing", none, none, appicon::Content::neutralTile},
    };
    // An image URL beats a tint, an empty URL counts as no image, and with neither the tile is
    // neutral.
    for (const auto& row : rows) EXPECT_EQ(appicon::content(row.image, row.tint), row.expected) << row.name;
}

}  // namespace
}  // namespace corvanedesign
