// The "Check for Updates…" menu command. The updater decides everything: whether it is enabled and which help
// it gives; the help shows on hover even while the command is disabled, since that is when it says why.
import QtQuick
import QtQuick.Controls
import CorvaneDesign
import TarnelUpdates

MenuItem {
    id: command

    required property TarnelUpdater updater

    text: qsTr("Check for Updates…")
    font: CVFont.body
    enabled: updater.canCheckForUpdates
    // Per group: a plain palette.windowText would also set the disabled group and hide the disabled state.
    palette.active.windowText: CVColor.text
    palette.inactive.windowText: CVColor.text
    palette.disabled.windowText: CVColor.text3

    ToolTip.text: updater.helpText
    ToolTip.visible: help.hovered
    ToolTip.delay: 600
    Accessible.description: updater.helpText

    onTriggered: updater.checkForUpdates()

    HoverHandler {
        id: help
    }
}
