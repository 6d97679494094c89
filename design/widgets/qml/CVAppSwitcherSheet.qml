import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The full app switcher: a search field, the "All apps" entry, recent apps and all apps in the chosen sort,
// with a sort menu and "Done". `select` receives the chosen id (or "__all_apps__"); `dismiss` runs from
// "Done"; picking a sort emits sortPicked for the host to store and pass back as `sort`. The `icon`
// component's root declares `property var app`, which the sheet sets to the row's app.
Rectangle {
    id: root

    property var apps: []
    property var selection
    property bool includesAllApps
    property var recents: []
    property int sort
    property Component icon
    property Component allAppsIcon
    property var select
    property var dismiss
    // The search text; it starts empty and stays with the sheet.
    property alias query: search.text

    signal sortPicked(int sort)

    color: CVColor.bg
    implicitWidth: 420
    implicitHeight: 560

    CVAppSwitcherSheetModel {
        id: sheet
        apps: root.apps
        selection: root.selection
        includesAllApps: root.includesAllApps
        recents: root.recents
        sort: root.sort
        query: search.text
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            Button {
                objectName: "appSwitcher.done"
                id: doneButton
                text: qsTr("Done")
                flat: true
                font: CVFont.body
                contentItem: Text {
                    text: doneButton.text
                    textFormat: Text.PlainText
                    font: doneButton.font
                    color: CVColor.accent
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: CVWidgetTexts.run(root.dismiss)
            }
            Label {
                text: qsTr("Switch app")
                textFormat: Text.PlainText
                font: CVFont.headline
                color: CVColor.text
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
            Button {
                id: sortButton
                objectName: "appSwitcher.sort"
                flat: true
                font: CVFont.body
                Accessible.name: text
                text: sheet.sortMenuLabel
                contentItem: RowLayout {
                    spacing: 6
                    CVSymbolImage { name: "arrow.up.arrow.down"; font: CVFont.body; color: CVColor.accent }
                    Text { text: sortButton.text; textFormat: Text.PlainText; font: CVFont.body; color: CVColor.accent }
                }
                onClicked: sortMenu.open()
                // Exclusive: choosing the current sort again keeps its check.
                ButtonGroup { id: sortGroup }
                Menu {
                    id: sortMenu
                    objectName: "appSwitcher.sortMenu"
                    title: qsTr("Sort")
                    y: sortButton.height
                    // One entry per sort, kept while the sort changes: a remade entry would land out of
                    // order in the open menu.
                    Repeater {
                        model: sheet.sortOptions.length
                        MenuItem {
                            required property int index
                            readonly property var option: sheet.sortOptions[index]
                            objectName: "appSwitcher.sort." + option.title
                            text: option.title
                            checkable: true
                            ButtonGroup.group: sortGroup
                            checked: option.isCurrent
                            icon.source: CVSymbols.url(option.symbolName, CVColor.text)
                            onTriggered: root.sortPicked(option.value)
                        }
                    }
                }
            }
        }

        TextField {
            id: search
            objectName: "appSwitcher.search"
            placeholderText: qsTr("Search apps")
            font: CVFont.body
            color: CVColor.text
            placeholderTextColor: CVColor.text3
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            background: Rectangle {
                radius: 8
                color: CVColor.sunk
                border.color: search.activeFocus ? CVColor.accent : CVColor.hair
                border.width: 1
            }
        }

        ListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: sheet
            bottomMargin: 24
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            delegate: Item {
                id: entry
                required property var model
                width: ListView.view.width
                implicitHeight: loader.implicitHeight
                height: implicitHeight

                Loader {
                    id: loader
                    width: parent.width
                    sourceComponent: entry.model.isAllApps ? allAppsEntry
                        : entry.model.isHeader ? headerEntry
                        : entry.model.isRow ? appEntry : emptyEntry
                }

                Component {
                    id: allAppsEntry
                    AbstractButton {
                        objectName: "appSwitcher.allApps"
                        implicitHeight: allRow.implicitHeight + 24
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: sheet.allAppsAccessibilityLabel
                        onClicked: CVWidgetTexts.runWith(root.select, sheet.allAppsID)
                        background: Item {
                            Rectangle {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                height: 1
                                color: CVColor.hair
                            }
                        }
                        contentItem: Item {
                            implicitHeight: allRow.implicitHeight
                            RowLayout {
                                id: allRow
                                anchors.fill: parent
                                anchors.leftMargin: 16
                                anchors.rightMargin: 16
                                anchors.topMargin: 12
                                anchors.bottomMargin: 12
                                spacing: 12
                                Loader { sourceComponent: root.allAppsIcon; Accessible.ignored: true }
                                ColumnLayout {
                                    spacing: 2
                                    Text {
                                        text: qsTr("All apps")
                                        textFormat: Text.PlainText
                                        font: CVFont.headline
                                        color: CVColor.text
                                        wrapMode: Text.Wrap
                                    }
                                    Text {
                                        text: sheet.updateSummary
                                        textFormat: Text.PlainText
                                        font: CVFont.caption
                                        color: CVColor.text2
                                        wrapMode: Text.Wrap
                                    }
                                }
                                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                                CVSymbolImage {
                                    visible: entry.model.isSelected
                                    name: "checkmark"
                                    font: CVFont.system(CVFont.caption.pixelSize, Font.DemiBold)
                                    color: CVColor.accent
                                }
                            }
                        }
                    }
                }

                Component {
                    id: headerEntry
                    Item {
                        implicitHeight: header.implicitHeight
                        CVSectionHeader {
                            id: header
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            title: entry.model.title
                            count: entry.model.count
                        }
                    }
                }

                Component {
                    id: appEntry
                    CVAppSwitcherRow {
                        objectName: "appSwitcher.row." + entry.model.entryID
                        app: entry.model.app
                        isSelected: entry.model.isSelected
                        showsSeparator: entry.model.showsSeparator
                        icon: rowIcon
                        select: () => CVWidgetTexts.runWith(root.select, entry.model.appID)
                    }
                }

                Component {
                    id: rowIcon
                    Loader {
                        sourceComponent: root.icon
                        onLoaded: item.app = Qt.binding(() => entry.model.app)
                    }
                }

                Component {
                    id: emptyEntry
                    Item {
                        implicitHeight: empty.implicitHeight + 64
                        CVEmptyState {
                            id: empty
                            objectName: "appSwitcher.empty"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "magnifyingglass"
                            title: entry.model.title
                            detail: sheet.emptyResultDetail
                        }
                    }
                }
            }
        }
    }
}
