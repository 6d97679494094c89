import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The gallery's page of the planner: planner rows in a list, with every optional part present and absent,
// both icon forms, and a title cut after its third line.
ColumnLayout {
    spacing: 12
    Label {
        text: "Planner"
        font.bold: true
        font.pixelSize: 20
        color: CVColor.text
    }

    Rectangle {
        Layout.preferredWidth: 460
        implicitHeight: rows.implicitHeight + 2
        radius: 8
        color: CVColor.panel
        border.color: CVColor.hair

        ColumnLayout {
            id: rows
            anchors.fill: parent
            anchors.margins: 1
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 0

            // The app icon form without an image: the empty tile.
            CVPlannerRow {
                Layout.fillWidth: true
                status: CVStatus.Working
                title: "Dark mode"
                appName: "Notes"
                version: "2.4"
                typeLabel: "Feature"
                showsSeparator: true
            }
            // The app icon form with an image.
            CVPlannerRow {
                Layout.fillWidth: true
                status: CVStatus.NeedsYou
                title: "Sync stops after the token expires"
                appName: "Mail"
                image: CVSymbols.url("sparkles", CVColor.accent)
                version: "3.1"
                typeLabel: "Bug Fix"
                showsSeparator: true
            }
            // Any icon view.
            CVPlannerRow {
                Layout.fillWidth: true
                status: CVStatus.Blocked
                title: "A title long enough to wrap onto a second and a third line, and then on into a fourth line that the row cuts off, so that the fourth line and everything after it never shows"
                appName: "Photos"
                icon: Component {
                    CVAppIcon {
                        size: 20
                        placeholderTint: CVColor.accent
                        monogram: "Photos"
                    }
                }
                typeLabel: "Launch"
                showsSeparator: true
            }
            // Texts from the host show as typed, markup included.
            CVPlannerRow {
                Layout.fillWidth: true
                status: CVStatus.Working
                title: "Dark<br>mode<br>now"
                appName: "<b>Ada</b>"
                version: "2.5"
                typeLabel: "Feature"
                showsSeparator: true
            }
            // No app, no version: only the type at the trailing edge; no separator on the last row.
            CVPlannerRow {
                Layout.fillWidth: true
                status: CVStatus.Idle
                title: "Widgets on the lock screen"
                typeLabel: "Idea"
            }
        }
    }
}
