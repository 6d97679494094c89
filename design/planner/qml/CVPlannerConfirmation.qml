import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A confirmation dialog with its title always shown, a confirming button and a cancelling one. Any button,
// and Escape, dismisses it; only the confirming one emits `confirmed`.
Item {
    id: root

    property bool shown: false
    property string title
    property string message
    property string confirmText
    property bool confirmIsDestructive: false
    property string cancelText
    signal confirmed()
    signal dismissed()

    Layout.preferredHeight: 0
    Layout.preferredWidth: 0

    Dialog {
        id: dialog
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        visible: root.shown
        title: root.title
        closePolicy: Popup.CloseOnEscape
        // Closing because `shown` went false is the host's own doing: telling it again would write the
        // state the binding is still reading.
        onClosed: if (root.shown) root.dismissed()
        background: Rectangle { radius: 12; color: CVColor.raised; border.color: CVColor.hair }
        header: Label {
            text: root.title
            textFormat: Text.PlainText
            padding: 16
            bottomPadding: 4
            font: CVFont.headline
            color: CVColor.text
        }
        contentItem: Label {
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: CVFont.body
            color: CVColor.text2
        }
        footer: DialogButtonBox {
            background: null
            CVPlannerLinkButton {
                text: root.cancelText
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            CVPlannerLinkButton {
                objectName: "confirmButton"
                text: root.confirmText
                tint: root.confirmIsDestructive ? CVColor.red : CVColor.accent
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                onClicked: {
                    root.confirmed()
                    dialog.close()
                }
            }
        }
    }
}
