import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// Stands for a screen that is not built yet, so every route shows where it leads.
ScreenFrame {
    id: root

    property string title

    columnWidth: 640

    ScreenTitle {
        title: root.title
        detail: qsTr("This screen is not available in this version.")
    }
}
