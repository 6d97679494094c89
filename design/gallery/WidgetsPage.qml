import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The gallery's page of the design widgets: app switcher, choice cards and interview step, console, next-up
// rows, wins and streak, each with sample data.
ColumnLayout {
    id: page
    spacing: 16

    readonly property var sampleApps: [
        { id: "storefront", name: "Storefront", status: "needsYou", needsUpdate: true, rank: 1,
          workingVersion: "3.2.0", reasonLine: "Payment library has a security fix" },
        { id: "mail", name: "Mail", status: "working", workingVersion: "2.1",
          lastActiveAt: new Date(2026, 2, 1, 9, 30) },
        { id: "ledger", name: "Ledger", status: "blocked", statusWord: "Sync stalled" },
        { id: "notes", name: "Notes", status: "idle" }
    ]
    property int sheetSort: 0
    property string sheetSelection: "mail"

    component Heading: Label {
        font: CVFont.heading
        color: CVColor.text
        Layout.topMargin: 8
    }

    component AppMonogram: CVAppIcon {
        property var app
        size: 28
        monogram: app ? app.name : ""
    }

    Label { text: "Widgets"; font: CVFont.display; color: CVColor.text }

    Heading { text: "App switcher chip" }
    RowLayout {
        spacing: 16
        CVAppSwitcherChip {
            Layout.preferredWidth: 360
            title: "Storefront"
            subtitle: "3.2.0 · needs an update"
            status: CVStatus.NeedsYou
            statusWord: "Needs update"
            icon: Component { AppMonogram { app: page.sampleApps[0] } }
            open: () => {}
            previous: () => {}
            next: () => {}
        }
        CVAppSwitcherChip {
            Layout.preferredWidth: 140
            isCompact: true
            title: "Mail"
            status: CVStatus.Working
            statusWord: "Working"
            icon: Component { AppMonogram { app: page.sampleApps[1] } }
            open: () => {}
        }
    }

    Heading { text: "App switcher sheet" }
    RowLayout {
        spacing: 16
        CVAppSwitcherSheet {
            Layout.preferredWidth: 420
            Layout.preferredHeight: 560
            apps: page.sampleApps
            recents: [page.sampleApps[1]]
            selection: page.sheetSelection
            includesAllApps: true
            sort: page.sheetSort
            icon: Component { AppMonogram {} }
            allAppsIcon: Component { CVAppIcon { size: 28 } }
            select: (id) => page.sheetSelection = id
            dismiss: () => {}
            onSortPicked: (sort) => page.sheetSort = sort
            border.color: CVColor.hair
        }
        CVAppSwitcherSheet {
            id: searching
            Layout.preferredWidth: 420
            Layout.preferredHeight: 560
            Layout.alignment: Qt.AlignTop
            apps: page.sampleApps
            icon: Component { AppMonogram {} }
            border.color: CVColor.hair
            query: "  zz  "
        }
    }

    Heading { text: "Choice cards and interview step" }
    CVChoiceSelectionState {
        id: goal
        questionID: "goal"
        mode: "multi"
        optionIDs: ["ship", "hire", "fund"]
        allowsOther: true
        Component.onCompleted: {
            goal.toggle("ship")
            goal.setWritingOther(true)
            goal.otherText = "Open a second office"
        }
    }
    CVInterviewStep {
        Layout.preferredWidth: 560
        Layout.fillWidth: false
        prompt: "What matters most this quarter?"
        progress: "Question 2 of 5"
        options: [
            { id: "ship", title: "Ship the 2.0 release", explanation: "Finish the migration and launch.",
              source: " Onboarding Notes " },
            { id: "hire", title: "Hire two engineers", explanation: "" },
            { id: "fund", title: "Close the seed round", explanation: "Investor meetings are booked." }
        ]
        selection: goal
        allowsSkip: true
        skip: () => {}
        identifierPrefix: "gallery.goal"
        otherPrompt: "Say it in your own words"
    }
    RowLayout {
        spacing: 8
        CVChoiceCard {
            Layout.preferredWidth: 276
            title: "Single, selected"
            explanation: "A card of a single-choice question."
            mode: "single"
            isSelected: true
        }
        CVChoiceCard {
            Layout.preferredWidth: 276
            title: "Single, not selected"
            explanation: ""
            grounding: "Suggested from your calendar"
            mode: "single"
        }
    }

    Heading { text: "Console" }
    CVConsole {
        Layout.preferredWidth: 560
        maxVisibleLines: 6
        text: "$ tarnel-setup catalog\n{\"id\":\"ubuntu-24.04.3\",\"version\":\"24.04.3\"}\n\n"
              + "$ tarnel-setup download --image ubuntu-24.04.3\ndownloading 12%\ndownloading 48%\n"
              + "verifying_source 100%\ndone"
    }

    Heading { text: "Next up" }
    ColumnLayout {
        spacing: 0
        Layout.preferredWidth: 560
        Layout.fillWidth: false
        CVNextUpRow {
            Layout.fillWidth: true
            status: CVStatus.NeedsYou
            title: "Renew the domain"
            reason: "Expires in 3 days"
            actionTitle: "Open settings"
            appName: "Storefront"
            icon: Component { AppMonogram { app: page.sampleApps[0]; size: 20 } }
            showsSeparator: true
        }
        CVNextUpRow {
            Layout.fillWidth: true
            status: CVStatus.Blocked
            title: "Ledger cannot sync"
            reason: "The bank connection needs a new sign-in."
            appName: "Ledger"
            showsSeparator: true
        }
        CVNextUpRow {
            Layout.fillWidth: true
            status: CVStatus.Idle
            title: "Review last week's notes"
            reason: ""
        }
    }

    Heading { text: "Wins and streak" }
    ColumnLayout {
        spacing: 0
        Layout.preferredWidth: 560
        Layout.fillWidth: false
        CVWinRow {
            Layout.fillWidth: true
            symbol: "sparkles"
            headline: "First release"
            dateLabel: "Mar 3"
            showsSeparator: true
        }
        CVWinRow {
            Layout.fillWidth: true
            symbol: "flame"
            headline: "Closed 40 tasks in one week, more than in any week before, and every one of them on "
                      + "time; the team kept the pace through the holidays and into the new year"
            detail: "Your best week so far"
            dateLabel: "Feb 24"
        }
    }
    RowLayout {
        spacing: 24
        CVStreak { weeks: 4; detail: "Best 9" }
        CVStreak { weeks: 12 }
        CVStreak { weeks: 1; detail: "hidden" }
    }
}
