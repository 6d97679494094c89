import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign
import TarnelSetup

// The drive step: the heading and the drive list (or, for an image file, the heading alone), the Options
// section with its summary and six rows, and the note on what happens to the PC's disk.
ColumnLayout {
    id: root

    required property SetupModel model
    required property WizardViewState viewState

    width: parent ? parent.width : implicitWidth
    spacing: 16

    ScreenTitle {
        title: root.viewState.driveTitle
        detail: root.viewState.driveDetail
    }

    Panel {
        objectName: "drivesPanel"
        visible: root.viewState.showsDriveList

        ControlRow {
            objectName: "noDriveRow"
            visible: root.viewState.showsNoDriveRow
            last: true

            CVSymbolImage {
                name: "externaldrive.badge.questionmark"
                color: CVColor.text2
                font: CVFont.body
                Accessible.ignored: true
            }
            Label {
                text: qsTr("Plug in a USB drive of 8 GB or more.")
                font: CVFont.body
                color: CVColor.text2
            }
            Item { Layout.fillWidth: true }
            DefaultButton {
                objectName: "checkAgainButton"
                text: qsTr("Check Again")
                font: CVFont.body
                onClicked: root.viewState.checkAgain()
            }
        }

        Repeater {
            model: root.viewState.driveRows

            CVRow {
                id: driveRow
                required property int index
                required property var modelData
                readonly property bool selected: driveRow.index === root.viewState.selectedDriveIndex

                objectName: "driveRow"
                symbol: "externaldrive"
                // The row's texts keep their own colours, so a disabled row dims as a whole.
                opacity: driveRow.enabled ? 1 : 0.5
                title: driveRow.modelData.name
                subtitle: driveRow.modelData.subtitle
                showsSeparator: driveRow.modelData.separator
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: driveRow.modelData.accessibleName
                Accessible.checkable: true
                Accessible.checked: driveRow.selected
                Accessible.selectable: true
                Accessible.selected: driveRow.selected
                Keys.onSpacePressed: root.viewState.selectDrive(driveRow.index)

                Selected { on: driveRow.selected }

                // The row's children land in its trailing slot: the handler takes the whole row back.
                TapHandler {
                    parent: driveRow
                    onTapped: root.viewState.selectDrive(driveRow.index)
                }
            }
        }
    }

    AbstractButton {
        id: disclosure
        objectName: "optionsDisclosure"
        Layout.fillWidth: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Options")
        Accessible.checkable: true
        Accessible.checked: root.viewState.optionsOpen
        onClicked: root.viewState.toggleOptions()

        contentItem: RowLayout {
            spacing: 8
            CVSymbolImage {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                name: "chevron.right"
                rotation: root.viewState.chevronRotation
                color: CVColor.text2
                font: CVFont.secondary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Options")
                    font: CVFont.heading
                    color: disclosure.palette.windowText
                }
                Label {
                    objectName: "optionsSummary"
                    Layout.fillWidth: true
                    visible: root.viewState.showsOptionsSummary
                    text: root.viewState.optionsSummary
                    font: CVFont.caption
                    color: CVColor.text2
                }
            }
        }
    }

    Rectangle {
        objectName: "optionsBox"
        visible: root.viewState.optionsOpen
        Layout.fillWidth: true
        Layout.topMargin: -8
        implicitHeight: options.implicitHeight
        radius: 8
        color: CVColor.panel
        border.color: CVColor.hair
        border.width: 1

        ColumnLayout {
            id: options
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 0

            ControlRow {
                Label {
                    text: qsTr("Computer type")
                    font: CVFont.body
                    color: CVColor.text
                }
                Item { Layout.fillWidth: true }
                Picker {
                    objectName: "computerTypePicker"
                    model: root.viewState.computerTypes
                    currentIndex: root.viewState.computerTypeIndex
                    font: CVFont.body
                    Accessible.name: qsTr("Computer type")
                    onActivated: index => root.viewState.chooseComputerType(index)
                }
            }

            ControlRow {
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    ToggleSwitch {
                        objectName: "ownImageToggle"
                        text: qsTr("Use an Ubuntu image I already have")
                        font: CVFont.body
                        checked: root.viewState.usesOwnImage
                        onToggled: root.viewState.setUseOwnImage(checked)
                    }
                    RowLayout {
                        visible: root.viewState.usesOwnImage
                        Layout.fillWidth: true
                        Label {
                            objectName: "localImageText"
                            text: root.viewState.localImageText
                            font: CVFont.secondary
                            color: CVColor.text2
                        }
                        Item { Layout.fillWidth: true }
                        DefaultButton {
                            objectName: "chooseImageButton"
                            text: qsTr("Choose…")
                            font: CVFont.secondary
                            onClicked: root.model.chooseUbuntuImage()
                        }
                    }
                }
            }

            ControlRow {
                Label {
                    text: qsTr("USB works for")
                    font: CVFont.body
                    color: CVColor.text
                }
                Item { Layout.fillWidth: true }
                Picker {
                    objectName: "hoursPicker"
                    model: root.viewState.hourChoices
                    currentIndex: root.viewState.hoursIndex
                    font: CVFont.body
                    Accessible.name: qsTr("USB works for")
                    onActivated: index => root.viewState.chooseHours(index)
                }
            }

            ControlRow {
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    ToggleSwitch {
                        objectName: "eraseToggle"
                        text: qsTr("Erase the PC's disk without asking")
                        font: CVFont.body
                        checked: root.model.automaticInstallArmed
                        onToggled: root.viewState.setEraseWithoutAsking(checked)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Only the PC's one internal disk is erased. The USB and other drives are left alone.")
                        wrapMode: Text.Wrap
                        font: CVFont.caption
                        color: CVColor.text2
                    }
                }
            }

            ControlRow {
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    ToggleSwitch {
                        objectName: "repeatToggle"
                        text: qsTr("Reinstall every time the PC starts from this USB")
                        font: CVFont.body
                        enabled: root.viewState.repeatEnabled
                        checked: root.model.repeatOnInstallerBoot
                        onToggled: root.model.repeatOnInstallerBoot = checked
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Handy for testing. Leave the USB out unless you mean to start over.")
                        wrapMode: Text.Wrap
                        font: CVFont.caption
                        color: CVColor.text2
                    }
                }
            }

            ControlRow {
                last: true
                ToggleSwitch {
                    objectName: "imageFileToggle"
                    text: qsTr("Save an image file instead of writing a USB")
                    font: CVFont.body
                    checked: root.model.saveImageFileInstead
                    onToggled: root.model.saveImageFileInstead = checked
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        CVStatusDot {
            status: CVStatus.NeedsYou
            Accessible.ignored: true
        }
        Label {
            objectName: "diskNote"
            Layout.fillWidth: true
            text: root.viewState.diskNote
            wrapMode: Text.Wrap
            font: CVFont.secondary
            color: CVColor.text
        }
    }
}
