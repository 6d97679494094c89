import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The preparation run: while it goes, the running panel (headline, percentage, bar, line), the step rows, the
// boot-menu hint and the note, with Cancel; after a failure, the red banner and the rows, with Back and
// Try Again.
ScreenFrame {
    id: root

    required property SetupModel model
    readonly property alias viewState: viewState

    objectName: "workPage"
    columnWidth: 560
    hasFooter: true

    WorkViewState {
        id: viewState
        model: root.model
    }

    CVDecisionBanner {
        objectName: "failureBanner"
        visible: viewState.failed
        Layout.fillWidth: true
        status: CVStatus.Blocked
        title: qsTr("Something went wrong")
        detail: root.model.errorMessage
    }

    Rectangle {
        objectName: "runningPanel"
        visible: viewState.running
        Layout.fillWidth: true
        implicitHeight: running.implicitHeight + 48
        radius: 8
        color: CVColor.panel
        border.color: CVColor.hair
        border.width: 1

        ColumnLayout {
            id: running
            anchors.fill: parent
            anchors.margins: 24
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "workHeadline"
                    Layout.fillWidth: true
                    text: viewState.headline
                    elide: Text.ElideRight
                    font: CVFont.system(20, Font.Bold)
                    color: CVColor.text
                    Accessible.role: Accessible.Heading
                }
                Label {
                    objectName: "workPercent"
                    text: viewState.percent
                    font: CVFont.system(20, Font.Bold)
                    color: CVColor.text
                }
            }

            ProgressBar {
                id: bar
                objectName: "workBar"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: viewState.progress
                Accessible.name: viewState.percent
                Behavior on value {
                    enabled: !CVAppearance.reduceMotion
                    NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
                }
                background: Rectangle {
                    implicitHeight: 6
                    radius: 3
                    color: CVColor.hair
                }
                contentItem: Item {
                    implicitHeight: 6
                    Rectangle {
                        width: bar.visualPosition * parent.width
                        height: parent.height
                        radius: 3
                        color: CVColor.accent
                    }
                }
            }

            Label {
                objectName: "workLine"
                Layout.fillWidth: true
                text: viewState.line
                wrapMode: Text.Wrap
                font: CVFont.secondary
                color: CVColor.text2
            }
        }
    }

    Panel {
        objectName: "stepsPanel"

        Repeater {
            model: viewState.rows

            CVRow {
                id: stepRow
                required property var modelData
                objectName: "stepRow_" + stepRow.modelData.id
                status: CVStatus.fromRawValue(stepRow.modelData.status)
                isRunning: stepRow.modelData.running
                title: stepRow.modelData.title
                subtitle: stepRow.modelData.subtitle
                showsSeparator: stepRow.modelData.separator

                Label {
                    visible: stepRow.modelData.showsTrailing
                    text: stepRow.modelData.trailing
                    font: CVFont.secondary
                    color: CVColor.text2
                }
            }
        }
    }

    Label {
        objectName: "bootHint"
        visible: viewState.showsBootHint
        Layout.fillWidth: true
        text: viewState.bootHint
        wrapMode: Text.Wrap
        font: CVFont.secondary
        color: CVColor.text2
    }

    Label {
        objectName: "workNote"
        visible: viewState.running
        Layout.fillWidth: true
        text: qsTr("You can keep working. The dock icon shows progress, and you'll get a notification when it's done.")
        wrapMode: Text.Wrap
        font: CVFont.caption
        color: CVColor.text2
    }

    footer: [
        DefaultButton {
            objectName: "backButton"
            visible: viewState.failed
            text: qsTr("Back")
            font: CVFont.body
            onClicked: viewState.back()
        },
        Item { Layout.fillWidth: true },
        DefaultButton {
            objectName: "cancelButton"
            visible: viewState.running
            text: qsTr("Cancel")
            font: CVFont.body
            enabled: viewState.cancelEnabled
            onClicked: viewState.cancel()
        },
        ProminentButton {
            objectName: "tryAgainButton"
            visible: viewState.failed
            text: qsTr("Try Again")
            enabled: viewState.tryAgainEnabled
            onClicked: viewState.tryAgain()
        }
    ]
}
