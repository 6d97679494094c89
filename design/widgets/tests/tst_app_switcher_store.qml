import QtQuick
import QtTest
import CorvaneDesign
import CorvaneDesignSamples

// The store's operations as QML calls them: `undefined` stands for no id on the way in and out.
TestCase {
    id: testCase
    name: "AppSwitcherStoreFromQml"

    AppSwitcherStoreSample { id: sample }

    function storeWithApps(prefix) {
        const store = sample.make(prefix)
        store.setAppList([{ id: "a", name: "Alpha" }, { id: "b", name: "Beta" }, { id: "c", name: "Gamma" }])
        return store
    }

    function ids(apps) {
        return apps.map(app => app.id)
    }

    function test_selectAndReadBack() {
        const store = storeWithApps("select")
        compare(store.selectedAppID("main"), undefined, "nothing selected yet")
        const before = sample.writes
        store.selectApp("b", "main")
        compare(store.selectedAppID("main"), "b")
        compare(store.recentIDs, ["b"])
        verify(sample.writes > before, "a selection is written")
        store.selectApp("nobody", "main")
        compare(store.selectedAppID("main"), "b", "an unlisted id is ignored")
        store.selectApp(undefined, "main")
        compare(store.selectedAppID("main"), undefined, "undefined clears the key")
        store.selectApp("__all_apps__", "main")
        compare(store.selectedAppID("main"), "__all_apps__")
        compare(store.recentIDs, ["b"], "All apps is no recent app")
    }

    function test_selectAcrossAndIfUnset() {
        const store = storeWithApps("across")
        store.selectAppAcross("c", ["main", "side", "other"], "main")
        compare(store.selectedAppID("main"), "c")
        compare(store.selectedAppID("side"), "c")
        compare(store.selectedAppID("other"), "c")
        compare(store.recentIDs, ["c"], "only the primary key's selection counts as recent")
        store.selectIfUnset("a", "side")
        compare(store.selectedAppID("side"), "c", "a set key stays")
        store.selectIfUnset("a", "fresh")
        compare(store.selectedAppID("fresh"), "a")
        store.selectAppAcross(null, ["main", "side"], "main")
        compare(store.selectedAppID("main"), undefined)
        compare(store.selectedAppID("side"), undefined)
        compare(store.selectedAppID("other"), "c", "keys not named keep theirs")
    }

    function test_recentAppList_data() {
        return [
            { tag: "nothing excluded", excluded: undefined, expected: ["a", "c", "b"] },
            { tag: "null excludes nothing", excluded: null, expected: ["a", "c", "b"] },
            { tag: "the current app left out", excluded: "a", expected: ["c", "b"] },
            { tag: "an unlisted id leaves out nothing", excluded: "zzz", expected: ["a", "c", "b"] },
        ]
    }

    function test_recentAppList(data) {
        const store = storeWithApps("recents-" + data.tag)
        for (const id of ["b", "c", "a"])
            store.selectApp(id, "main")
        const apps = store.recentAppList(data.excluded)
        compare(ids(apps), data.expected, data.tag)
        if (apps.length > 0)
            compare(apps[0].name, data.expected[0] === "a" ? "Alpha" : "Gamma", data.tag)
    }

    function test_neighbourAppID_data() {
        return [
            { tag: "next", key: "main", includeAll: false, offset: 1, expected: "c" },
            { tag: "previous", key: "main", includeAll: false, offset: -1, expected: "a" },
            { tag: "past the end", key: "main", includeAll: false, offset: 2, expected: undefined },
            { tag: "previous reaches All apps", key: "main", includeAll: true, offset: -2,
              expected: "__all_apps__" },
            { tag: "nothing selected starts at the first", key: "unset", includeAll: false, offset: 1,
              expected: "b" },
            { tag: "a fraction is no step", key: "main", includeAll: false, offset: 0.5, expected: undefined },
            { tag: "beyond 64 bits", key: "main", includeAll: false, offset: 1e300, expected: undefined },
            { tag: "not a number", key: "main", includeAll: false, offset: NaN, expected: undefined },
            { tag: "no offset", key: "main", includeAll: false, offset: undefined, expected: undefined },
        ]
    }

    function test_neighbourAppID(data) {
        const store = storeWithApps("neighbour")
        store.selectApp("b", "main")
        compare(store.neighbourAppID(data.key, data.includeAll, data.offset), data.expected, data.tag)
    }
}
