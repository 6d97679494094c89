// What a finished update check found: its sentence and, when a newer version is offered, the link to its
// release page, which opens in the browser. Nothing is downloaded here. Opens by itself when a check ends.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelUpdates

Dialog {
    id: dialog

    required property UpdateController controller

    title: qsTr("Software Update")
    modal: true
    anchors.centerIn: parent
    standardButtons: Dialog.Close
    palette.window: CVColor.raised
    palette.windowText: CVColor.text

    Connections {
        target: dialog.controller
        function onCheckFinished() { dialog.open() }
    }

    contentItem: ColumnLayout {
        spacing: CVSpacing.s
        focus: true
        Keys.onReturnPressed: dialog.close()
        Keys.onEnterPressed: dialog.close()

        Label {
            objectName: "status"
            text: dialog.controller.statusText
            font: CVFont.body
            color: CVColor.text
            wrapMode: Text.Wrap
            Layout.maximumWidth: 360
        }

        AbstractButton {
            objectName: "releasePage"
            visible: dialog.controller.hasOffer
            text: dialog.controller.offerURL
            Accessible.role: Accessible.Link
            Accessible.name: text
            Layout.maximumWidth: 360
            contentItem: Label {
                text: parent.text
                font: CVFont.body
                color: CVColor.accent
                elide: Text.ElideMiddle
            }
            onClicked: Qt.openUrlExternally(dialog.controller.offerURL)
        }
    }
}
