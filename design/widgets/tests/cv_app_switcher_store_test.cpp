/*
 * Tests CVAppSwitcherStore over a write-counting in-memory key-value store and over QSettings.
 * They cover how stored values are read back, when each of the sort, recents and selections keys
 * is written, and how selecting, pruning and queries behave. Keys are the store's prefix, a dot
 * and the value name, such as p.sort.
 */
#include "corvanedesign/cv_app_switcher_store.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "sample_apps.h"

namespace corvanedesign {
namespace {

using testing::idsOf;
using testing::sampleApp;

// The All apps sentinel, which selections may hold but recents never do.
const QString all = CVAppSwitcherStore::allAppsID;

// Keeps values in memory and counts the writes per key, so a test can tell that nothing was written.
class CountingKeyValueStore : public CVKeyValueStore {
  public:
    QVariant value(const QString& key) const override { return values.value(key); }
    void setValue(const QString& key, const QVariant& value) override {
        values.insert(key, value);
        // Counted per key, so tests can tell which of p.sort, p.recents and p.selections was
        // written.
        ++writes[key];
    }
    // Sums the per-key counts; zero means nothing was written at all.
    int totalWrites() const {
        int total = 0;
        for (int count : writes) {
            total += count;
        }
        return total;
    }

    QVariantMap values;
    QMap<QString, int> writes;
};

QList<CVAppSwitcherApp> appsWithIDs(const QStringList& ids) {
    QList<CVAppSwitcherApp> apps;
    for (const QString& id : ids) {
        apps.append(sampleApp(id));
    }
    return apps;
}

TEST(CVAppSwitcherStoreTest, ReadsStoredValuesTable) {
    struct Row {
        const char* name;
        QVariantMap stored;
        CVAppSwitcherSort sort;
        QStringList recents;
        QMap<QString, QString> selections;
    };
    // Rows show the read rules. Sort names must match exactly. Recents must be a list of strings
    // and are kept raw, repeats included and beyond five entries. One non-string selection value
    // discards the whole map. Only keys of exactly prefix, dot, name are read. Any value of the
    // wrong shape falls back to the needsUpdate sort or an empty list or map.
    const std::vector<Row> rows{
        {"nothing stored", {}, CVAppSwitcherSort::needsUpdate, {}, {}},
        {"recently active", {{"p.sort", "recentlyActive"}}, CVAppSwitcherSort::recentlyActive, {}, {}},
        {"name", {{"p.sort", "name"}}, CVAppSwitcherSort::name, {}, {}},
        {"Name in another case", {{"p.sort", "Name"}}, CVAppSwitcherSort::needsUpdate, {}, {}},
        {"empty sort", {{"p.sort", ""}}, CVAppSwitcherSort::needsUpdate, {}, {}},
        {"sort that is not a string", {{"p.sort", 1}}, CVAppSwitcherSort::needsUpdate, {}, {}},
        {"recents kept as stored, repeats and all",
         {{"p.recents", QVariantList{"a", "a", "b", "c", "d", "e", "f"}}},
         CVAppSwitcherSort::needsUpdate,
         {"a", "a", "b", "c", "d", "e", "f"},
         {}},
        {"recents with a number are unusable",
         {{"p.recents", QVariantList{"a", 2}}},
         CVAppSwitcherSort::needsUpdate,
         {},
         {}},
        {"recents as a plain string are unusable",
         {{"p.recents", "a"}},
         CVAppSwitcherSort::needsUpdate,
         {},
         {}},
        {"selections",
         {{"p.selections", QVariantMap{{"home", "a"}, {"side", all}}}},
         CVAppSwitcherSort::needsUpdate,
         {},
         {{"home", "a"}, {"side", all}}},
        {"one non-text selection loses them all",
         {{"p.selections", QVariantMap{{"home", "a"}, {"side", QVariantList{"b"}}}}},
         CVAppSwitcherSort::needsUpdate,
         {},
         {}},
        {"other prefixes are not read",
         {{"q.sort", "name"}, {"p.sort.x", "name"}},
         CVAppSwitcherSort::needsUpdate,
         {},
         {}},
    };
    for (const Row& row : rows) {
        CountingKeyValueStore defaults;
        defaults.values = row.stored;
        CVAppSwitcherStore store("p", defaults);
        EXPECT_EQ(store.sort(), row.sort) << row.name;
        EXPECT_EQ(store.recentIDs(), row.recents) << row.name;
        EXPECT_EQ(store.selections(), row.selections) << row.name;
        // Construction and reads alone must leave the key-value store untouched.
        EXPECT_EQ(defaults.totalWrites(), 0) << row.name;
    }
}

TEST(CVAppSwitcherStoreTest, SortIsWrittenOnlyWhenItChanges) {
    CountingKeyValueStore defaults;
    CVAppSwitcherStore store("p", defaults);
    int announced = 0;
    QObject::connect(&store, &CVAppSwitcherStore::sortChanged, [&] { ++announced; });
    // needsUpdate is the default, so setting it first writes nothing; repeating name afterwards
    // writes and announces only once.
    store.setSort(CVAppSwitcherSort::needsUpdate);
    EXPECT_EQ(defaults.totalWrites(), 0);
    store.setSort(CVAppSwitcherSort::name);
    EXPECT_EQ(defaults.writes.value("p.sort"), 1);
    EXPECT_EQ(defaults.values.value("p.sort"), QVariant("name"));
    store.setSort(CVAppSwitcherSort::name);
    EXPECT_EQ(defaults.writes.value("p.sort"), 1);
    EXPECT_EQ(announced, 1);
}

TEST(CVAppSwitcherStoreTest, SelectTable) {
    struct Row {
        const char* name;
        std::optional<QString> id;
        QStringList recentsBefore;
        QMap<QString, QString> selectionsBefore;
        QStringList recentsAfter;
        QMap<QString, QString> selectionsAfter;
        int recentWrites;
        int selectionWrites;
    };
    const QStringList six{"f", "e", "d", "c", "b", "a"};
    // Rows show select's rules. A known id moves to the front of the recents with every older copy
    // removed, keeping five; it is written even when the recents come out the same, and it is
    // stored under the key. An unknown id changes nothing. All apps is stored but never joins the
    // recents. No id removes the key and still writes the selections.
    const std::vector<Row> rows{
        {"a real app moves to the front, five kept",
         "a",
         six,
         {},
         {"a", "f", "e", "d", "c"},
         {{"k", "a"}},
         1,
         1},
        {"the same app again rewrites the recents",
         "a",
         {"a", "f", "e", "d", "c"},
         {{"k", "a"}},
         {"a", "f", "e", "d", "c"},
         {{"k", "a"}},
         1,
         1},
        {"every copy of the id leaves the old recents",
         "b",
         {"a", "b", "b"},
         {},
         {"b", "a"},
         {{"k", "b"}},
         1,
         1},
        {"an id no app has changes nothing", "zz", {"a"}, {{"k", "b"}}, {"a"}, {{"k", "b"}}, 0, 0},
        {"all apps stays out of the recents", all, {"a"}, {}, {"a"}, {{"k", all}}, 0, 1},
        {"no id clears the key", std::nullopt, {"a"}, {{"k", "a"}, {"j", "b"}}, {"a"}, {{"j", "b"}}, 0, 1},
        {"no id writes even without an entry", std::nullopt, {}, {}, {}, {}, 0, 1},
    };
    for (const Row& row : rows) {
        CountingKeyValueStore defaults;
        CVAppSwitcherStore store("p", defaults);
        store.assignApps(appsWithIDs({"a", "b", "c", "d", "e", "f"}));
        // The recents and selections are seeded directly; the write counts expected below show
        // that these seeding calls write neither key.
        store.setRecentIDs(row.recentsBefore);
        store.setSelections(row.selectionsBefore);
        store.select(row.id, "k");
        EXPECT_EQ(store.recentIDs(), row.recentsAfter) << row.name;
        EXPECT_EQ(store.selections(), row.selectionsAfter) << row.name;
        EXPECT_EQ(defaults.writes.value("p.recents"), row.recentWrites) << row.name;
        EXPECT_EQ(defaults.writes.value("p.selections"), row.selectionWrites) << row.name;
    }
}

TEST(CVAppSwitcherStoreTest, SetAppsPrunesAndWritesOnlyChanges) {
    CountingKeyValueStore defaults;
    defaults.values = {{"p.recents", QVariantList{"a", "gone", "a", "b"}},
                       {"p.selections", QVariantMap{{"one", "a"}, {"two", "gone"}, {"three", all}}}};
    CVAppSwitcherStore store("p", defaults);
    // setApps drops recents and selections that name no app, keeps repeats of known ids, and
    // writes each key only when its value changes.
    store.setApps(appsWithIDs({"a", "b"}));
    EXPECT_EQ(store.recentIDs(), (QStringList{"a", "a", "b"}));
    EXPECT_EQ(store.selections(), (QMap<QString, QString>{{"one", "a"}, {"three", all}}));
    EXPECT_EQ(defaults.writes.value("p.recents"), 1);
    EXPECT_EQ(defaults.writes.value("p.selections"), 1);

    store.setApps(appsWithIDs({"a", "b"}));
    EXPECT_EQ(defaults.totalWrites(), 2) << "the same apps again write nothing";

    // With no apps at all, every recent goes, but the All apps selection survives.
    store.setApps({});
    EXPECT_TRUE(store.recentIDs().isEmpty());
    EXPECT_EQ(store.selections(), (QMap<QString, QString>{{"three", all}}));
    EXPECT_EQ(defaults.writes.value("p.recents"), 2);
    EXPECT_EQ(defaults.writes.value("p.selections"), 2);
}

TEST(CVAppSwitcherStoreTest, SelectAcrossAndSelectIfUnset) {
    CountingKeyValueStore defaults;
    CVAppSwitcherStore store("p", defaults);
    store.assignApps(appsWithIDs({"a", "b"}));
    store.setSelections({{"x", "b"}});

    // An unknown id changes no key and writes nothing.
    store.selectAcross(QStringLiteral("zz"), {"x", "y"}, "p");
    EXPECT_EQ(store.selections(), (QMap<QString, QString>{{"x", "b"}})) << "unknown id touches nothing";
    EXPECT_EQ(defaults.totalWrites(), 0);

    store.selectAcross(QStringLiteral("a"), {"x", "y", "main"}, "main");
    EXPECT_EQ(store.selections(), (QMap<QString, QString>{{"x", "a"}, {"y", "a"}, {"main", "a"}}));
    // Each listed key takes the id; the primary key goes through select, so the recents gain a.
    EXPECT_EQ(defaults.writes.value("p.selections"), 1) << "the primary key is handled once, by select";
    EXPECT_EQ(store.recentIDs(), QStringList{"a"});

    // No id clears both the listed keys and the primary key, leaving only y.
    store.selectAcross(std::nullopt, {"x"}, "main");
    EXPECT_EQ(store.selections(), (QMap<QString, QString>{{"y", "a"}}));

    // selectIfUnset sets only a key with no entry; y already holds a, so All apps is ignored.
    store.selectIfUnset(all, "y");
    EXPECT_EQ(store.selectedID("y"), QStringLiteral("a"));
    store.setSelections({{"y", all}});
    const int before = defaults.totalWrites();
    store.selectIfUnset("a", "y");
    EXPECT_EQ(store.selectedID("y"), all) << "an \"All apps\" entry is an entry";
    EXPECT_EQ(defaults.totalWrites(), before);
    // An unset key takes the id even though no app has it, and that costs exactly one write.
    store.selectIfUnset("nobody", "new");
    EXPECT_EQ(store.selectedID("new"), QStringLiteral("nobody"));
    EXPECT_EQ(defaults.totalWrites(), before + 1);
}

TEST(CVAppSwitcherStoreTest, Queries) {
    CountingKeyValueStore defaults;
    CVAppSwitcherStore store("p", defaults);
    // With no apps, the recents and selection lookups are empty.
    EXPECT_TRUE(store.recentApps(std::nullopt).isEmpty());
    store.select(QStringLiteral("a"), "k");
    EXPECT_FALSE(store.selectedID("k")) << "no apps yet: a real id is ignored";

    // Two records share the id a; lookups return the first, named First.
    store.setApps({sampleApp("b", "Bravo"), sampleApp("a", "First"), sampleApp("a", "Second")});
    store.setSort(CVAppSwitcherSort::name);
    store.select(QStringLiteral("a"), "k");
    EXPECT_EQ(store.selectedApp("k")->name, QStringLiteral("First"));
    EXPECT_FALSE(store.isAllAppsSelected("k"));
    store.select(all, "k");
    EXPECT_TRUE(store.isAllAppsSelected("k"));
    EXPECT_FALSE(store.selectedApp("k"));
    EXPECT_EQ(idsOf(store.recentApps(std::nullopt)), QStringList{"a"});
    // recentApps leaves out the id passed, here the only recent one.
    EXPECT_TRUE(store.recentApps(QStringLiteral("a")).isEmpty());
    // In name order the list is All apps, b (Bravo), a, a, so one step from All apps gives b.
    EXPECT_EQ(store.neighbourID("k", true, 1), QStringLiteral("b"));

    store.setSelections({{"k", "gone"}});
    EXPECT_EQ(store.neighbourID("k", false, 1), QStringLiteral("b")) << "an unlisted app gives the first id";
    // sortedApps uses the stored sort, name, giving Bravo, First, Second.
    EXPECT_EQ(idsOf(store.sortedApps()), (QStringList{"b", "a", "a"}));
}

// Three scopes open the same INI file in turn, each destroying its QSettings before the next opens
// it, so every value read back has gone through the file.
TEST(CVAppSwitcherStoreTest, SettingsFileRoundTrip) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("switcher.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        CVSettingsKeyValueStore defaults(settings);
        CVAppSwitcherStore store("gallery.switcher", defaults);
        store.setApps(appsWithIDs({"a", "b", "c", "d", "e", "f"}));
        // Six selections under one key leave only the last five in the recents, newest first.
        for (const char* id : {"a", "b", "c", "d", "e", "f"}) {
            store.select(QString::fromLatin1(id), "main");
        }
        EXPECT_EQ(store.recentIDs(), (QStringList{"f", "e", "d", "c", "b"}));
        store.select(QStringLiteral("a"), "main");
        EXPECT_EQ(store.recentIDs(), (QStringList{"a", "f", "e", "d", "c"}));
        store.select(all, "side");
        store.setSort(CVAppSwitcherSort::recentlyActive);
    }
    {
        QSettings settings(file, QSettings::IniFormat);
        CVSettingsKeyValueStore defaults(settings);
        CVAppSwitcherStore store("gallery.switcher", defaults);
        EXPECT_EQ(store.sort(), CVAppSwitcherSort::recentlyActive);
        EXPECT_EQ(store.recentIDs(), (QStringList{"a", "f", "e", "d", "c"}));
        EXPECT_EQ(store.selections(), (QMap<QString, QString>{{"main", "a"}, {"side", all}}));

        // Pruning to one app leaves a one-entry recents list for the next scope to read.
        store.setApps(appsWithIDs({"a"}));
    }
    {
        // A one-entry list must come back as a list, not as a plain string.
        QSettings settings(file, QSettings::IniFormat);
        CVSettingsKeyValueStore defaults(settings);
        CVAppSwitcherStore store("gallery.switcher", defaults);
        EXPECT_EQ(store.recentIDs(), QStringList{"a"});
    }
}

}  // namespace
}  // namespace corvanedesign
