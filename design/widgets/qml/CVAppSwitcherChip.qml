import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The compact control naming the current app: icon, status dot, name, optional second line and a chevron.
// Activating it runs `open`; a horizontal swipe or the accessibility actions run `previous` or `next`.
// Actions are functions without arguments; `previous` and `next` may be absent.
Item {
    id: root

    property string title
    property var subtitle
    property int status: CVStatus.Idle
    property string statusWord
    property bool isCompact
    property Component icon
    property var open
    property var previous
    property var next
    // Raised on every accepted swipe; on the desktop there is no haptic feedback to play.
    readonly property int swipeFeedback: chip.swipeFeedback

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 16

    CVAppSwitcherChipModel {
        id: chip
        title: root.title
        subtitle: CVOptional.text(root.subtitle)
        statusWord: root.statusWord
        open: root.open
        previous: root.previous
        next: root.next
    }

    Rectangle {
        anchors.fill: parent
        color: CVColor.screenBackground
    }

    AbstractButton {
        id: button
        objectName: "appSwitcherChipButton"
        anchors.fill: parent
        focusPolicy: Qt.StrongFocus
        onClicked: chip.performOpen()

        Accessible.role: Accessible.Button
        Accessible.name: chip.accessibilityLabel
        Accessible.description: chip.accessibilityHint
        // Qt Quick has no custom named actions: "Previous app" and "Next app" are the decrease and increase
        // actions.
        Accessible.onDecreaseAction: chip.performPrevious()
        Accessible.onIncreaseAction: chip.performNext()

        contentItem: Item {
            RowLayout {
                id: row
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 12

                Loader {
                    sourceComponent: root.icon
                    Accessible.ignored: true
                }
                ColumnLayout {
                    visible: !root.isCompact
                    spacing: 1
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 6
                        CVStatusDot { status: root.status; isRunning: false }
                        Text {
                            text: root.title
                            textFormat: Text.PlainText
                            font: CVFont.headline
                            color: CVColor.text
                            elide: Text.ElideRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.round(CVFont.headline.pixelSize * 0.8)
                            Layout.fillWidth: true
                        }
                    }
                    Text {
                        visible: chip.showsSubtitle
                        text: chip.subtitle
                        textFormat: Text.PlainText
                        font: CVFont.caption
                        color: CVColor.text2
                        elide: Text.ElideRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.round(CVFont.caption.pixelSize * 0.8)
                        Layout.fillWidth: true
                    }
                }
                Item {
                    visible: !root.isCompact
                    Layout.minimumWidth: 8
                }
                CVStatusDot {
                    visible: root.isCompact
                    status: root.status
                    isRunning: false
                }
                CVSymbolImage {
                    name: "chevron.up.chevron.down"
                    font: CVFont.caption
                    color: CVColor.text3
                }
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: CVColor.hair
    }

    // The drag's whole translation, from the press to the last position seen while it was active.
    DragHandler {
        id: swipe
        property point pressPosition
        property point lastPosition
        target: null
        dragThreshold: 20
        onCentroidChanged: {
            if (active)
                lastPosition = centroid.scenePosition
        }
        onActiveChanged: {
            if (active) {
                pressPosition = centroid.scenePressPosition
                lastPosition = centroid.scenePosition
            } else {
                chip.handleSwipeEnd(lastPosition.x - pressPosition.x, lastPosition.y - pressPosition.y)
            }
        }
    }
}
