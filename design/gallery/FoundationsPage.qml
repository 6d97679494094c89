import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The gallery's page of the design foundations: every token and component of the area.
ColumnLayout {
    id: page
    spacing: CVSpacing.l

    Label {
        text: "Foundations"
        font: CVFont.display
        color: CVColor.text
    }

    Label { text: "Colour tokens"; font: CVFont.heading; color: CVColor.text }
    Flow {
        Layout.fillWidth: true
        spacing: CVSpacing.s
        Repeater {
            model: ["bg", "panel", "raised", "sunk", "hair", "hair2", "text", "text2", "text3", "accent",
                "accentLo", "accentSoft", "teal", "amber", "green", "red", "violet", "greenText", "amberText",
                "redText", "rail", "termBg", "termBg2", "termLine", "termText", "termDim", "termGreen", "termCyan",
                "termAmber", "termRed", "termPurple"]
            delegate: Column {
                required property string modelData
                spacing: CVSpacing.xs
                width: 76
                Rectangle {
                    width: 76
                    height: 32
                    radius: CVRadius.control
                    color: CVColor[modelData]
                    border.width: CVRadius.hairWidth
                    border.color: CVColor.hair
                }
                Label { text: modelData; font: CVFont.caption; color: CVColor.text2 }
            }
        }
    }
    Rectangle {
        Layout.preferredWidth: 240
        Layout.preferredHeight: 32
        radius: CVRadius.card
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: CVColor.accentGradient[0] }
            GradientStop { position: 0.5; color: CVColor.accentGradient[1] }
            GradientStop { position: 1; color: CVColor.accentGradient[2] }
        }
        Label {
            anchors.centerIn: parent
            text: "accentGradient"
            font: CVFont.caption
            color: "white"
        }
    }

    Label { text: "Chart palette"; font: CVFont.heading; color: CVColor.text }
    Row {
        spacing: CVSpacing.xs
        Repeater {
            model: CVChartPalette.categorical
            delegate: Rectangle { required property color modelData; width: 40; height: 20; color: modelData }
        }
        Item { width: CVSpacing.l; height: 1 }
        Repeater {
            model: CVChartPalette.ordinalRamp
            delegate: Rectangle { required property color modelData; width: 40; height: 20; color: modelData }
        }
        Item { width: CVSpacing.l; height: 1 }
        Rectangle { width: 40; height: 20; color: CVChartPalette.sequentialTrack }
    }

    Label { text: "Type"; font: CVFont.heading; color: CVColor.text }
    Repeater {
        model: ["display", "title", "heading", "body", "secondary", "caption", "mono"]
        delegate: Label {
            required property string modelData
            text: modelData + " — The quick brown fox jumps over 1234567890"
            font: CVFont[modelData]
            color: CVColor.text
        }
    }

    Label { text: "Spacing and radius"; font: CVFont.heading; color: CVColor.text }
    Row {
        spacing: CVSpacing.l
        Repeater {
            model: ["xs", "s", "m", "l", "xl", "xxl", "screenInset", "row"]
            delegate: Column {
                required property string modelData
                spacing: CVSpacing.xs
                Rectangle { width: CVSpacing[modelData]; height: CVSpacing[modelData]; color: CVColor.accent }
                Label { text: modelData; font: CVFont.caption; color: CVColor.text2 }
            }
        }
        Repeater {
            model: ["control", "card", "sheet"]
            delegate: Column {
                required property string modelData
                spacing: CVSpacing.xs
                Rectangle {
                    width: 40
                    height: 28
                    radius: CVRadius[modelData]
                    color: CVColor.panel
                    border.width: CVRadius.hairWidth
                    border.color: CVColor.hair
                }
                Label { text: modelData; font: CVFont.caption; color: CVColor.text2 }
            }
        }
    }

    Label { text: "Status"; font: CVFont.heading; color: CVColor.text }
    GridLayout {
        columns: 4
        columnSpacing: CVSpacing.xl
        rowSpacing: CVSpacing.s
        Repeater {
            model: CVStatus.allCases
            delegate: CVStatusText { required property int modelData; status: modelData }
        }
        Repeater {
            model: CVStatus.allCases
            delegate: Row {
                required property int modelData
                spacing: CVSpacing.s
                CVStatusDot { anchors.verticalCenter: parent.verticalCenter; status: modelData }
                CVStatusDot { anchors.verticalCenter: parent.verticalCenter; status: modelData; isRunning: true }
                CVSymbolImage { name: CVStatus.symbol(modelData); color: CVColor[CVStatus.colorToken(modelData)] }
                Label { text: CVStatus.rawValue(modelData); font: CVFont.caption; color: CVColor.text3 }
            }
        }
        CVStatusText { status: CVStatus.NeedsYou; text: "Waiting for your approval"; font: CVFont.secondary }
        CVStatusText { status: CVStatus.Blocked; text: "" }
        CVRunningText { text: "Writing 42%"; font: CVFont.secondary }
        CVRunningDot {}
    }

    Label { text: "Rows and section header"; font: CVFont.heading; color: CVColor.text }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: rows.implicitHeight
        radius: CVRadius.card
        color: CVColor.panel
        border.width: CVRadius.hairWidth
        border.color: CVColor.hair
        ColumnLayout {
            id: rows
            anchors { left: parent.left; right: parent.right; leftMargin: CVSpacing.l; rightMargin: CVSpacing.l }
            spacing: 0
            CVSectionHeader { title: "Tarnels"; count: 1234; CVActionButton { text: "Add" } }
            CVRow {
                status: CVStatus.Working
                title: "Studio PC"
                subtitle: "Online · Ubuntu 24.04.3 · 2 models ready"
                value: "12 GB"
                showsSeparator: true
            }
            CVRow {
                status: CVStatus.NeedsYou
                isRunning: true
                title: "Workshop PC"
                subtitle: "Installing Ubuntu"
                showsSeparator: true
                CVActionButton { text: "Reinstall" }
            }
            CVRow {
                symbol: "externaldrive"
                title: "SanDisk Ultra"
                subtitle: "32 GB · USB"
                value: "Selected"
                showsSeparator: true
            }
            CVRow {
                title: "A row without status or symbol, whose title is long enough to wrap onto a second line and then to be cut at the end of that second line because rows show two lines at most"
                subtitle: ""
                showsSeparator: true
            }
            CVRow { status: CVStatus.Blocked; symbol: "wifi"; title: "Blocked row (status wins over symbol)" }
            CVSectionHeader { title: "Section without count"; count: 0 }
        }
    }

    Label { text: "Decision banner"; font: CVFont.heading; color: CVColor.text }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: banners.implicitHeight
        color: CVColor.raised
        border.width: CVRadius.hairWidth
        border.color: CVColor.hair
        ColumnLayout {
            id: banners
            anchors { left: parent.left; right: parent.right }
            spacing: 0
            CVDecisionBanner {
                status: CVStatus.Blocked
                title: "Can't reach Corvane"
                detail: "Check your connection and try again."
                actionTitle: "Try Again"
                action: function() {}
            }
            CVDecisionBanner {
                title: "A banner without status, detail or action"
            }
            CVDecisionBanner {
                status: CVStatus.NeedsYou
                title: "A banner whose title is long enough to wrap onto a second line in this gallery, with its status dot standing on the first baseline of the title and not in the middle of the two lines"
                detail: "The detail wraps to as many lines as it needs and is never cut short."
            }
        }
    }

    Label { text: "Empty state and platform-update note"; font: CVFont.heading; color: CVColor.text }
    RowLayout {
        Layout.fillWidth: true
        spacing: CVSpacing.l
        CVEmptyState {
            Layout.preferredWidth: 400
            symbol: "desktopcomputer"
            title: "No Tarnels yet"
            detail: "Add one to give Ondrel a PC of its own."
            actionTitle: "Add Tarnel"
            action: function() {}
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: CVSpacing.l
            CVPlatformUpdateNote { Layout.fillWidth: true }
            CVPlatformUpdateNote { Layout.fillWidth: true; fallbackNote: "Showing the last list we had." }
            CVEmptyState { Layout.fillWidth: true; symbol: "magnifyingglass"; title: "No app matches “zz”"; detail: "" }
        }
    }

    Label { text: "App icons"; font: CVFont.heading; color: CVColor.text }
    Row {
        spacing: CVSpacing.l
        Repeater {
            model: [20, 36, 64]
            delegate: Row {
                required property int modelData
                spacing: CVSpacing.s
                CVAppIcon { size: modelData; image: "image://cvsymbol/desktopcomputer/ff1f7af0" }
                CVAppIcon { size: modelData; placeholderTint: "#6C58D4"; monogram: "planner" }
                CVAppIcon { size: modelData; placeholderTint: "#10BFAD" }
                CVAppIcon { size: modelData; monogram: "  7zip" }
                CVAppIcon { size: modelData }
            }
        }
    }

    Label { text: "Glass panel and window plate"; font: CVFont.heading; color: CVColor.text }
    Row {
        spacing: CVSpacing.l
        CVGlassPanel {
            width: 200
            height: 56
            Label { anchors.centerIn: parent; text: "CVGlassPanel"; font: CVFont.body; color: CVColor.text }
        }
        CVWindowPlate {
            width: 200
            height: 56
            border.width: CVRadius.hairWidth
            border.color: CVColor.hair
            Label { anchors.centerIn: parent; text: "CVWindowPlate"; font: CVFont.body; color: CVColor.text }
        }
    }

    Label { text: "Symbols"; font: CVFont.heading; color: CVColor.text }
    Flow {
        Layout.fillWidth: true
        spacing: CVSpacing.s
        Repeater {
            model: CVSymbols.names
            delegate: Column {
                required property string modelData
                width: 104
                spacing: CVSpacing.xs
                CVSymbolImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: modelData
                    color: CVColor.text2
                    size: 24
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideMiddle
                    text: modelData
                    font: CVFont.caption
                    color: CVColor.text3
                }
            }
        }
    }
}
