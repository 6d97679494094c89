/*
 * Table tests for CVAppSwitcherOrder. They cover sorting by needsUpdate, name and recent activity,
 * locale-aware name collation, query filtering, the recents list, and neighbour stepping with an
 * optional All apps entry. Further tests cover the CVAppSwitcherApp value type and the sort's raw
 * names. Each table runs every row through one call and tags any failure with the row's name.
 */
#include "corvanedesign/cv_app_switcher_order.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <limits>

#include "sample_apps.h"

namespace corvanedesign {
namespace {

using testing::idsOf;
using testing::sampleApp;
namespace Order = CVAppSwitcherOrder;

// Used both as a rank and as an offset to probe the top end of the integer range.
constexpr qint64 maxInt = std::numeric_limits<qint64>::max();

// Fixed UTC times on one day, so dates compare by minute alone and no time zone shifts them.
QDateTime at(int minute) {
    return QDateTime(QDate(2026, 3, 1), QTime(10, minute), Qt::UTC);
}

// Starts from sampleApp and overrides only the two fields the needsUpdate sort reads.
CVAppSwitcherApp ranked(const QString& id, std::optional<qint64> rank, bool needsUpdate) {
    auto app = sampleApp(id);
    app.rank = rank;
    app.needsUpdate = needsUpdate;
    return app;
}

CVAppSwitcherApp dated(const QString& id, const QString& name, std::optional<QDateTime> lastActive) {
    auto app = sampleApp(id, name);
    app.lastActiveAt = lastActive;
    return app;
}

TEST(CVAppSwitcherOrderTest, SortTable) {
    // Sets the process-wide default locale, which name collation reads.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Row {
        const char* name;
        QList<CVAppSwitcherApp> apps;
        CVAppSwitcherSort sort;
        QStringList expected;
    };
    // The needsUpdate rows bear out its keys in order: rank ascending, with an absent rank equal
    // to the int64 maximum, then apps needing an update first, then name. Name ties fall back to
    // the smaller id, then to input order. recentlyActive puts later dates first and undated apps
    // after all dated ones, each group by name.
    const std::vector<Row> rows{
        {"ranked without update before unranked with one",
         {ranked("u", std::nullopt, true), ranked("r", 3, false)},
         CVAppSwitcherSort::needsUpdate,
         {"r", "u"}},
        {"equal ranks: the one needing an update first",
         {ranked("a", 1, false), ranked("b", 1, true)},
         CVAppSwitcherSort::needsUpdate,
         {"b", "a"}},
        {"rank at the integer maximum ties with unranked apps",
         {ranked("c", maxInt, false), ranked("b", std::nullopt, true), ranked("a", std::nullopt, false)},
         CVAppSwitcherSort::needsUpdate,
         {"b", "a", "c"}},
        {"lowest rank first, negative too",
         {ranked("a", 5, false), ranked("b", -2, false), ranked("c", 0, false)},
         CVAppSwitcherSort::needsUpdate,
         {"b", "c", "a"}},
        {"alpha and Alpha compare the same: the smaller id first",
         {sampleApp("b", "alpha"), sampleApp("a", "Alpha")},
         CVAppSwitcherSort::name,
         {"a", "b"}},
        {"name order ignores case and rank",
         {ranked("Zed", 1, true), sampleApp("b", "beta"), sampleApp("a", "Alpha")},
         CVAppSwitcherSort::name,
         {"a", "b", "Zed"}},
        {"same name and id keep their input order",
         {sampleApp("x", "Same"), sampleApp("x", "same")},
         CVAppSwitcherSort::name,
         {"x", "x"}},
        {"latest activity first, undated after every dated app, by name",
         {dated("n2", "Zulu", std::nullopt), dated("old", "Old", at(1)), dated("n1", "Alpha", std::nullopt),
          dated("new", "New", at(5))},
         CVAppSwitcherSort::recentlyActive,
         {"new", "old", "n1", "n2"}},
        {"same date ordered by name",
         {dated("b", "Beta", at(2)), dated("a", "alpha", at(2))},
         CVAppSwitcherSort::recentlyActive,
         {"a", "b"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(idsOf(Order::sortedApps(row.apps, row.sort)), row.expected) << row.name;
    }
}

// Names collate by the locale; the C locale's code-point order would put an accented letter after Z.
TEST(CVAppSwitcherOrderTest, NameOrderByLocaleTable) {
    struct Row {
        const char* name;
        QLocale locale;
        QStringList names;
        QStringList expected;
    };
    // The C rows follow the root collation fallback: É sorts beside e, after the unaccented eclair
    // at secondary strength, and ä sits with a. Swedish tailoring instead puts Ä after Z.
    const std::vector<Row> rows{
        {"C",
         QLocale::c(),
         {"Zeta", "\u00C9clair", "eclair", "alpha"},
         {"alpha", "eclair", "\u00C9clair", "Zeta"}},
        {"C, case ignored", QLocale::c(), {"beta", "Alpha", "\u00E4rlig"}, {"Alpha", "\u00E4rlig", "beta"}},
        {"US English",
         QLocale(QLocale::English, QLocale::UnitedStates),
         {"Zeta", "\u00C9clair", "alpha"},
         {"alpha", "\u00C9clair", "Zeta"}},
        {"Swedish puts \u00C4 after Z",
         QLocale(QLocale::Swedish, QLocale::Sweden),
         {"\u00C4rlig", "Zeta", "alpha"},
         {"alpha", "Zeta", "\u00C4rlig"}},
    };
    // The default locale is saved here and restored after the loop, since each row changes it for
    // the whole process.
    const QLocale previous;
    for (const Row& row : rows) {
        QLocale::setDefault(row.locale);
        QList<CVAppSwitcherApp> apps;
        for (const QString& name : row.names) {
            // Each app's id is the string passed in, which idsOf reads back for the comparison.
            apps.append(sampleApp(name));
        }
        // Joined into one string each, so a failing row prints the whole order in one readable
        // line.
        EXPECT_EQ(idsOf(Order::sortedApps(apps, CVAppSwitcherSort::name)).join(", ").toStdString(),
                  row.expected.join(", ").toStdString())
            << row.name;
    }
    QLocale::setDefault(previous);
}

// The rows show the filter rules. The query is trimmed and matched case-insensitively against
// name, working version and reason line only; id, status word and status label are left out. A
// query of blanks alone keeps every app.
TEST(CVAppSwitcherOrderTest, FilterTable) {
    auto mail = sampleApp("mail-id", "Mail");
    // Only mail has a working version and a status word, and only notes has a reason line, so each
    // row points at a single field.
    mail.workingVersion = QStringLiteral("2.1.0");
    mail.statusWord = QStringLiteral("Stalled");
    auto notes = sampleApp("notes-id", "Notes");
    notes.reasonLine = QStringLiteral("Certificate expires soon");
    const QList<CVAppSwitcherApp> apps{mail, notes};
    struct Row {
        const char* name;
        QString query;
        QStringList expected;
    };
    const std::vector<Row> rows{
        {"blanks only keep every app", " \n\t ", {"mail-id", "notes-id"}},
        {"name, ignoring case and surrounding blanks", "  mAIL ", {"mail-id"}},
        {"working version alone", "2.1", {"mail-id"}},
        {"reason line", "certificate", {"notes-id"}},
        {"the id is not searched", "-id", {}},
        {"the status word is not searched", "Stalled", {}},
        {"the status label is not searched", "Idle", {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(idsOf(Order::filteredApps(apps, row.query)), row.expected) << row.name;
    }
}

TEST(CVAppSwitcherOrderTest, RecentAppsTable) {
    const QList<CVAppSwitcherApp> apps{sampleApp("x"), sampleApp("y")};
    // The recents hold a repeat, the All apps sentinel and an id ("z") that no app has; recentApps
    // skips all three.
    const QStringList recents{"x", "x", Order::allAppsID, "y", "z"};
    struct Row {
        const char* name;
        std::optional<QString> excluded;
        qint64 limit;
        QStringList expected;
    };
    // A limit caps the result only when it is positive; 0 and negatives leave the list uncapped.
    const std::vector<Row> rows{
        {"repeats, the sentinel and unknown ids skipped", std::nullopt, 5, {"x", "y"}},
        {"excluded id", QStringLiteral("x"), 5, {"y"}},
        {"limit 1", std::nullopt, 1, {"x"}},
        {"limit 0 sets no cap", std::nullopt, 0, {"x", "y"}},
        {"negative limit sets no cap", std::nullopt, -3, {"x", "y"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(idsOf(Order::recentApps(recents, apps, row.excluded, row.limit)), row.expected) << row.name;
    }
    // Empty recents give an empty list.
    EXPECT_TRUE(Order::recentApps({}, apps, std::nullopt, 5).isEmpty());
}

TEST(CVAppSwitcherOrderTest, RecentAppsTakesTheFirstOfTwoRecordsWithOneID) {
    // Two records share the id x; the earlier one in the apps list is returned, and only once.
    const QList<CVAppSwitcherApp> apps{sampleApp("x", "First"), sampleApp("x", "Second")};
    const auto recent = Order::recentApps({"x"}, apps, std::nullopt, 5);
    ASSERT_EQ(recent.size(), 1);
    EXPECT_EQ(recent.first().name, QStringLiteral("First"));
}

TEST(CVAppSwitcherOrderTest, NeighbourTable) {
    // Listed b, a, c, so the steps follow the name order a, b, c, not the list order.
    const QList<CVAppSwitcherApp> apps{sampleApp("b"), sampleApp("a"), sampleApp("c")};
    const auto none = std::optional<QString>();
    struct Row {
        const char* name;
        QList<CVAppSwitcherApp> apps;
        std::optional<QString> current;
        bool includeAll;
        qint64 offset;
        std::optional<QString> expected;
    };
    // Traced from the rows: with no current id, stepping starts at the first entry, so with All
    // apps in front +1 gives a and -1 gives nothing. An unlisted id, or All apps when it is not
    // included, yields the first entry whatever the offset. Any step past either end gives
    // nothing, the int64 extremes included. An empty list still has All apps at position 0 when
    // included.
    const std::vector<Row> rows{
        {"next", apps, QStringLiteral("a"), false, 1, QStringLiteral("b")},
        {"previous", apps, QStringLiteral("b"), false, -1, QStringLiteral("a")},
        {"offset 0 stays", apps, QStringLiteral("b"), false, 0, QStringLiteral("b")},
        {"past the last", apps, QStringLiteral("c"), false, 1, none},
        {"before the first", apps, QStringLiteral("a"), false, -1, none},
        {"into all apps", apps, QStringLiteral("a"), true, -1, Order::allAppsID},
        {"no current with all apps: next is the first app", apps, none, true, 1, QStringLiteral("a")},
        {"no current with all apps: previous is none", apps, none, true, -1, none},
        {"no current without all apps starts at the first", apps, none, false, 1, QStringLiteral("b")},
        {"unlisted id gives the first entry", apps, QStringLiteral("gone"), false, -1, QStringLiteral("a")},
        {"unlisted id with all apps", apps, QStringLiteral("gone"), true, 2, Order::allAppsID},
        {"all apps while not included", apps, Order::allAppsID, false, 1, QStringLiteral("a")},
        {"offset at the integer maximum", apps, QStringLiteral("c"), false, maxInt, none},
        {"offset at the integer minimum", apps, QStringLiteral("a"), false,
         std::numeric_limits<qint64>::min(), none},
        {"empty list with all apps, offset 0", {}, none, true, 0, Order::allAppsID},
        {"empty list with all apps, offset 1", {}, none, true, 1, none},
        {"empty list without all apps", {}, none, false, 0, none},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(
            Order::neighbourID(row.current, row.apps, CVAppSwitcherSort::name, row.includeAll, row.offset),
            row.expected)
            << row.name;
    }
}

// When included, the All apps sentinel leads and the ids follow in sort order.
TEST(CVAppSwitcherOrderTest, OrderedIDsPutAllAppsInFront) {
    const QList<CVAppSwitcherApp> apps{sampleApp("b"), sampleApp("a")};
    EXPECT_EQ(Order::orderedIDs(apps, CVAppSwitcherSort::name, true),
              (QStringList{Order::allAppsID, "a", "b"}));
    EXPECT_EQ(Order::orderedIDs(apps, CVAppSwitcherSort::name, false), (QStringList{"a", "b"}));
}

// Traced from the rows: a non-empty statusWord wins, even a single blank. Failing that,
// needsUpdate gives "Needs update", and otherwise the status label is used. A present but null
// statusWord counts as absent.
TEST(CVAppSwitcherAppTest, StatusWordAndScopedIDTable) {
    struct Row {
        const char* name;
        std::function<void(CVAppSwitcherApp&)> change;
        QString expected;
    };
    const std::vector<Row> rows{
        {"status label", [](auto& a) { a.status = CVStatus::NeedsYou; }, "Needs you"},
        {"needs update over the label", [](auto& a) { a.needsUpdate = true; }, "Needs update"},
        {"empty status word counts as absent",
         [](auto& a) {
             a.statusWord = QString();
             a.needsUpdate = true;
         },
         "Needs update"},
        {"a blank is a word", [](auto& a) { a.statusWord = QStringLiteral(" "); }, " "},
        {"status word first",
         [](auto& a) {
             a.statusWord = QStringLiteral("Paused");
             a.needsUpdate = true;
         },
         "Paused"},
    };
    for (const Row& row : rows) {
        auto app = sampleApp("a");
        row.change(app);
        EXPECT_EQ(app.resolvedStatusWord(), row.expected) << row.name;
    }
    // scopedID joins scope and id with a slash.
    EXPECT_EQ(sampleApp("mail").scopedID("recent"), QStringLiteral("recent/mail"));
}

// Every single-field change must alter both equality and the hash, so a field that == or qHash
// leaves out fails here.
TEST(CVAppSwitcherAppTest, EqualityAndHashCoverEveryField) {
    const auto base = sampleApp("a");
    const std::vector<std::pair<const char*, std::function<void(CVAppSwitcherApp&)>>> changes{
        {"name", [](auto& a) { a.name = "B"; }},
        {"status", [](auto& a) { a.status = CVStatus::Blocked; }},
        {"empty status word is not absent", [](auto& a) { a.statusWord = QString(""); }},
        {"reason", [](auto& a) { a.reasonLine = "r"; }},
        {"needs update", [](auto& a) { a.needsUpdate = true; }},
        {"rank", [](auto& a) { a.rank = 0; }},
        {"version", [](auto& a) { a.workingVersion = "1"; }},
        {"date", [](auto& a) { a.lastActiveAt = at(0); }},
    };
    for (const auto& [name, change] : changes) {
        auto other = base;
        change(other);
        EXPECT_NE(other, base) << name;
        EXPECT_NE(qHash(other), qHash(base)) << name;
    }
    // Two separately built equal apps hash the same.
    EXPECT_EQ(qHash(sampleApp("a")), qHash(base));
}

// Map keys match the field names, status is read from its raw name, and a whole double rank
// becomes an integer. A fractional, out-of-range or not-a-number rank is dropped.
TEST(CVAppSwitcherAppTest, FromQmlObject) {
    const QVariantMap object{{"id", "m"},   {"name", "Mail"},          {"status", "needsYou"},
                             {"rank", 2.0}, {"workingVersion", "2.1"}, {"lastActiveAt", at(3)}};
    const auto app = CVAppSwitcherApp::fromVariant(object);
    EXPECT_EQ(app.status, CVStatus::NeedsYou);
    EXPECT_EQ(app.rank, 2);
    EXPECT_EQ(app.workingVersion, QStringLiteral("2.1"));
    EXPECT_FALSE(app.reasonLine.has_value());
    EXPECT_EQ(app.lastActiveAt, at(3));
    for (const double unusable : {2.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(CVAppSwitcherApp::fromVariant(QVariantMap{{"rank", unusable}}).rank) << unusable;
    }
    // A QVariant already holding an app comes back equal to it.
    EXPECT_EQ(CVAppSwitcherApp::fromVariant(QVariant::fromValue(app)), app);
}

// Raw sort names must match exactly: no case folding, no trimming, no other spellings.
TEST(CVAppSwitcherSortTest, RawValuesAreExact) {
    EXPECT_EQ(appSwitcherSortFromRaw("recentlyActive"), CVAppSwitcherSort::recentlyActive);
    EXPECT_EQ(appSwitcherSortFromRaw("name"), CVAppSwitcherSort::name);
    for (const char* raw : {"Name", " name", "", "needsupdate"}) {
        EXPECT_FALSE(appSwitcherSortFromRaw(raw)) << raw;
    }
}

}  // namespace
}  // namespace corvanedesign
