import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

ApplicationWindow {
    id: window
    title: "Corvane Design Gallery"
    width: 900
    height: 800
    visible: true
    color: CVColor.screenBackground

    // The whole gallery, one page per area; the screenshot grows the window to this column's height.
    property alias content: pages

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            id: pages
            width: parent.width
            spacing: 32
            FoundationsPage { Layout.margins: 24; Layout.fillWidth: true }
            WidgetsPage { Layout.margins: 24; Layout.fillWidth: true }
            MetricsPage { Layout.margins: 24; Layout.fillWidth: true }
            PlannerPage { Layout.margins: 24; Layout.fillWidth: true }
            PlannerEditorPage { Layout.margins: 24; Layout.fillWidth: true }
        }
    }
}
