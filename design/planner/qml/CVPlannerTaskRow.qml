import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// One task of the planner editor: the check button, the title field and, while unconfirmed, "Not sent yet".
// Swiping reveals Delete at the trailing edge (a full swipe deletes); a right click or a long press opens the row's menu; the handle
// at the trailing edge drags the row. While `locked`, none of these is offered.
SwipeDelegate {
    id: root

    required property int index
    required property string taskID
    required property string title
    required property bool showsNotSent
    required property string checkSymbol
    required property string checkColor
    required property string titleColor
    required property string checkLabel
    required property string toggleMenuText
    property bool locked: false

    signal toggle()
    signal titleEdited(string text)
    signal titleSubmitted()
    signal remove()
    signal removeAtOffsets()
    signal dropped(real dy)

    padding: 0
    topPadding: 4
    bottomPadding: 4
    swipe.enabled: !root.locked
    background: Rectangle { color: CVColor.raised }

    swipe.right: Rectangle {
        width: deleteLabel.implicitWidth + 32
        height: root.height
        anchors.right: parent.right
        color: CVColor.red
        Row {
            anchors.centerIn: parent
            spacing: 4
            CVSymbolImage { name: "trash"; color: "white"; anchors.verticalCenter: parent.verticalCenter }
            Label { id: deleteLabel; text: qsTr("Delete"); textFormat: Text.PlainText; color: "white"; font: CVFont.body }
        }
        TapHandler { onTapped: root.remove() }
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Delete")
    }
    swipe.onCompleted: root.remove()

    contentItem: RowLayout {
        spacing: 8
        RowLayout {
            enabled: !root.locked
            spacing: 8
            Layout.alignment: Qt.AlignTop
            ToolButton {
                objectName: "taskCheckButton"
                flat: true
                padding: 2
                Layout.alignment: Qt.AlignTop
                Accessible.name: qsTr(root.checkLabel)
                contentItem: CVSymbolImage { name: root.checkSymbol; color: CVColor[root.checkColor] }
                background: null
                onClicked: root.toggle()
                Keys.onDeletePressed: root.removeAtOffsets()
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                TextField {
                    objectName: "taskTitleField"
                    Layout.fillWidth: true
                    text: root.title
                    placeholderText: qsTr("Task")
                    placeholderTextColor: CVColor.text3
                    font: CVFont.body
                    color: CVColor[root.titleColor]
                    background: null
                    leftPadding: 0
                    Accessible.name: qsTr("Task")
                    onTextEdited: root.titleEdited(text)
                    onAccepted: root.titleSubmitted()
                }
                CVStatusText {
                    visible: root.showsNotSent
                    status: CVStatus.Idle
                    text: "Not sent yet"
                    font: CVFont.caption
                }
            }
        }
        CVSymbolImage {
            objectName: "taskDragHandle"
            visible: !root.locked
            name: "chevron.up.chevron.down"
            color: CVColor.text3
            Layout.alignment: Qt.AlignVCenter
            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                onActiveChanged: if (!active) root.dropped(translation.y)
            }
        }
    }

    TapHandler {
        enabled: !root.locked
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    onPressAndHold: if (!root.locked) menu.popup()

    Menu {
        id: menu
        MenuItem { text: qsTr(root.toggleMenuText); onTriggered: root.toggle() }
        MenuItem {
            text: qsTr("Delete")
            palette.windowText: CVColor.red
            onTriggered: root.remove()
        }
    }
}
