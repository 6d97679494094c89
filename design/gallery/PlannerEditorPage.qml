import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The gallery's page of one area of the design library.
ColumnLayout {
    spacing: 12
    Label {
        text: "PlannerEditor"
        font.bold: true
        font.pixelSize: 20
    }
}
