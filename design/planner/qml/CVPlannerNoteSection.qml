import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// One of the notes above the form (the item is unavailable, the last request's result): a status text alone
// in its section.
CVPlannerEditorSection {
    id: root

    property int status
    property string text

    CVStatusText {
        // A long note (a request's error) wraps within the box instead of running past it.
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        status: root.status
        text: root.text
        font: CVFont.subheadline
    }
}
