/*
 * Tests CVAppSwitcherSheetContent: the wording of the update summary, and the flat list of entries
 * the sheet shows. The entries are checked through a one-line text per entry, built by describe.
 */
#include "corvanedesign/cv_app_switcher_sheet_content.h"

#include <gtest/gtest.h>

#include "corvanedesign/cv_app_switcher_order.h"
#include "sample_apps.h"

namespace corvanedesign {
namespace {

using testing::sampleApp;
namespace Content = CVAppSwitcherSheetContent;
using Kind = CVAppSwitcherSheetEntry::Kind;

// The first `needing` apps need an update; ids are the indices as text.
QList<CVAppSwitcherApp> appsNeedingUpdate(int count, int needing) {
    QList<CVAppSwitcherApp> apps;
    for (int i = 0; i < count; ++i) {
        auto app = sampleApp(QString::number(i));
        app.needsUpdate = i < needing;
        apps.append(app);
    }
    return apps;
}

// One line per entry: kind, id, and the marks that matter ("*" selected, "_" separator, "#n" count).
QStringList describe(const QList<CVAppSwitcherSheetEntry>& entries) {
    QStringList lines;
    for (const auto& entry : entries) {
        QString line;
        switch (entry.kind) {
            case Kind::allApps:
                line = "all";
                break;
            case Kind::header:
                line = "header " + entry.title;
                break;
            case Kind::row:
                line = entry.id;
                break;
            case Kind::emptyResult:
                line = "empty " + entry.title;
                break;
        }
        if (entry.isSelected) line += " *";
        if (entry.showsSeparator) line += " _";
        // count is optional, so only entries carrying one print it, #0 included.
        if (entry.count) line += " #" + QString::number(*entry.count);
        lines.append(line);
    }
    return lines;
}

TEST(CVAppSwitcherSheetContentTest, UpdateSummaryTable) {
    struct Row {
        int apps;
        int needing;
        QString expected;
    };
    // The wording follows the number of apps needing an update, singular or plural. When none need
    // one, the total app count is shown instead, 0 and 1 included.
    const std::vector<Row> rows{
        {3, 1, "1 app needs an update"},   {3, 2, "2 apps need an update"},
        {1, 0, "1 app, nothing overdue"},  {0, 0, "0 apps, nothing overdue"},
        {5, 0, "5 apps, nothing overdue"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Content::updateSummary(appsNeedingUpdate(row.apps, row.needing)), row.expected)
            << row.expected.toStdString();
    }
    EXPECT_EQ(Content::allAppsAccessibilityLabel(appsNeedingUpdate(3, 1)), "All apps, 1 app needs an update");
    EXPECT_EQ(Content::sortMenuLabel(CVAppSwitcherSort::recentlyActive), "Sort by Recently active");
}

TEST(CVAppSwitcherSheetContentTest, EntriesTable) {
    auto mail = sampleApp("mail", "Mail");
    mail.workingVersion = "2.1";
    const auto notes = sampleApp("notes", "Notes");
    // notes is listed before mail, so the rows show that the name sort reorders them.
    const QList<CVAppSwitcherApp> both{notes, mail};
    struct Row {
        const char* name;
        CVAppSwitcherSheetInput input;
        QStringList expected;
    };
    // Traced from the rows: All apps comes first with a separator, and a Recent header with
    // recent/ rows appears only when there are recents and no search. The Apps header carries the
    // count and reads App for exactly one. The selection marks every row with that id. In these
    // rows, every apps row but the last shows a separator. A non-blank query replaces everything
    // with sorted search/ rows, or with one empty-result entry quoting the untrimmed query.
    const std::vector<Row> rows{
        {"all apps, recents and apps",
         {both, QStringLiteral("mail"), true, {mail}, CVAppSwitcherSort::name, ""},
         {"all _", "header Recent", "recent/mail *", "header Apps #2", "apps/mail * _", "apps/notes"}},
        {"without recents or all apps",
         {both, std::nullopt, false, {}, CVAppSwitcherSort::name, ""},
         {"header Apps #2", "apps/mail _", "apps/notes"}},
        {"all apps selected",
         {both, CVAppSwitcherOrder::allAppsID, true, {}, CVAppSwitcherSort::name, ""},
         {"all * _", "header Apps #2", "apps/mail _", "apps/notes"}},
        {"one app",
         {{mail}, std::nullopt, false, {}, CVAppSwitcherSort::name, ""},
         {"header App #1", "apps/mail"}},
        {"no apps", {{}, std::nullopt, true, {}, CVAppSwitcherSort::name, ""}, {"all _", "header Apps #0"}},
        {"blank query is no search",
         {both, std::nullopt, true, {mail}, CVAppSwitcherSort::name, " \n "},
         {"all _", "header Recent", "recent/mail", "header Apps #2", "apps/mail _", "apps/notes"}},
        {"search shows results only, sorted",
         {both, QStringLiteral("notes"), true, {mail}, CVAppSwitcherSort::name, " o "},
         {"search/notes *"}},
        {"search by working version",
         {both, std::nullopt, true, {}, CVAppSwitcherSort::name, "2.1"},
         {"search/mail"}},
        {"no match keeps the query as typed",
         {both, std::nullopt, true, {mail}, CVAppSwitcherSort::name, "  x  "},
         {"empty No app matches \u201C  x  \u201D"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(describe(Content::entries(row.input)), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace corvanedesign
