import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The planner item editor over its host's CVPlannerEditorController. Standalone it brings its own bar with
// the title, Cancel and Save; embedded it brings Save alone and leaves the title to the host's container.
// Sections 3-8 lock as a whole while the editor is locked; the rest lock control by control.
Control {
    id: root

    required property CVPlannerEditorController controller
    readonly property CVPlannerEditorForm form: form
    readonly property string navigationTitle: form.navigationTitle

    implicitWidth: 560
    implicitHeight: bar.implicitHeight + list.implicitHeight + 36
    padding: 0
    // The controls follow the appearance through the palette; the tint is the accent.
    palette.window: CVColor.raised
    palette.windowText: CVColor.text
    palette.base: CVColor.raised
    palette.text: CVColor.text
    palette.button: CVColor.sunk
    palette.buttonText: CVColor.text
    palette.light: CVColor.raised
    palette.mid: CVColor.hair
    palette.dark: CVColor.text3
    palette.midlight: CVColor.hair
    palette.highlight: CVColor.accent
    palette.highlightedText: "white"
    background: Rectangle {
        color: CVColor.panel
        radius: 8
        border.color: CVColor.hair
    }

    CVPlannerEditorForm {
        id: form
        controller: root.controller
    }

    contentItem: Item {
    RowLayout {
        id: bar
        objectName: "editorToolbar"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 8
        CVPlannerLinkButton {
            objectName: "cancelButton"
            visible: form.showsCancel
            text: qsTr("Cancel")
            onClicked: root.controller.cancel()
        }
        Label {
            visible: form.showsCancel
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr(form.navigationTitle)
            font: CVFont.headline
            color: CVColor.text
            Accessible.role: Accessible.Heading
        }
        Item { visible: !form.showsCancel; Layout.fillWidth: true }
        CVPlannerLinkButton {
            objectName: "saveButton"
            enabled: form.canSave
            text: qsTr("Save")
            font.family: CVFont.body.family
            font.pixelSize: CVFont.body.pixelSize
            font.bold: true
            onClicked: root.controller.save()
        }
    }

    ColumnLayout {
        id: list
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 12 }
        spacing: 16

        // 1, 2: the notes.
        CVPlannerEditorSection {
            objectName: "unavailableSection"
            visible: form.showsUnavailableNote
            Layout.fillWidth: true
            CVStatusText {
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                status: form.unavailableStatus
                text: form.unavailableText
                font: CVFont.subheadline
            }
        }
        CVPlannerEditorSection {
            objectName: "resultSection"
            visible: form.showsResultNote
            Layout.fillWidth: true
            CVStatusText {
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                status: form.resultStatus
                text: form.resultText
                font: CVFont.subheadline
            }
        }

        // 3: Item.
        CVPlannerEditorSection {
            objectName: "itemSection"
            Layout.fillWidth: true
            rowsEnabled: !form.isLocked
            header: "Item"
            footer: qsTr("Details are what the reader of the roadmap sees. Notes stay internal.")
            CVPlannerTextArea {
                objectName: "titleField"
                placeholderText: qsTr("Title")
                textFont: CVFont.title
                minimumLines: 1
                maximumLines: 4
                text: form.title
                onEdited: text => form.title = text
            }
            CVPlannerTextArea {
                placeholderText: qsTr("Details")
                minimumLines: 3
                maximumLines: 12
                text: form.details
                onEdited: text => form.details = text
            }
            CVPlannerTextArea {
                placeholderText: qsTr("Notes")
                minimumLines: 2
                maximumLines: 10
                text: form.notes
                onEdited: text => form.notes = text
            }
        }

        // 4: Classification.
        CVPlannerEditorSection {
            objectName: "classificationSection"
            Layout.fillWidth: true
            rowsEnabled: !form.isLocked
            header: "Classification"
            footer: form.classificationFooter
            CVPlannerPickerRow {
                Layout.fillWidth: true
                title: qsTr("Type")
                model: form.itemTypeLabels
                currentIndex: form.itemTypeIndex
                onActivated: index => form.itemTypeIndex = index
            }
            CVPlannerPickerRow {
                Layout.fillWidth: true
                title: qsTr("Status")
                showsIndicator: true
                indicator: form.statusIndicator
                model: form.statusLabels
                currentIndex: form.statusIndex
                onActivated: index => form.statusIndex = index
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                spacing: 4
                Label { text: qsTr("Visibility"); font: CVFont.caption; color: CVColor.text3 }
                CVPlannerSegmentedPicker {
                    title: qsTr("Visibility")
                    labels: form.visibilityLabels
                    currentIndex: form.visibilityIndex
                    onActivated: index => form.visibilityIndex = index
                }
            }
        }

        // 5: Product.
        CVPlannerEditorSection {
            objectName: "productSection"
            Layout.fillWidth: true
            rowsEnabled: !form.isLocked
            header: "Product"
            footer: form.productFooter
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Item {
                    implicitWidth: 20
                    implicitHeight: 20
                    Accessible.ignored: true
                    CVAppIcon { anchors.fill: parent; size: 20 }
                    Image {
                        anchors.fill: parent
                        source: form.productIconSource
                        asynchronous: true
                        fillMode: Image.PreserveAspectCrop
                        sourceSize: Qt.size(20, 20)
                        layer.enabled: status === Image.Ready
                        visible: status === Image.Ready
                    }
                }
                CVPlannerPickerRow {
                    Layout.fillWidth: true
                    title: qsTr("Product")
                    model: form.productLabels
                    currentIndex: form.productIndex
                    onActivated: index => form.productIndex = index
                }
            }
            TextField {
                visible: form.showsProductName
                Layout.fillWidth: true
                placeholderText: qsTr("Product name")
                placeholderTextColor: CVColor.text3
                font: CVFont.body
                color: CVColor.text
                text: form.productNameOverride
                onTextEdited: form.productNameOverride = text
            }
        }

        // 6: Release.
        CVPlannerEditorSection {
            objectName: "releaseSection"
            Layout.fillWidth: true
            rowsEnabled: !form.isLocked
            header: "Release"
            CVPlannerPickerRow {
                Layout.fillWidth: true
                title: qsTr("Release")
                model: form.releaseLabels
                currentIndex: form.releaseIndex
                onActivated: index => form.releaseIndex = index
            }
            TextField {
                visible: form.showsCustomVersion
                Layout.fillWidth: true
                placeholderText: qsTr("Version")
                placeholderTextColor: CVColor.text3
                font: CVFont.body
                color: CVColor.text
                text: form.customRelease
                onTextEdited: form.customRelease = text
            }
        }

        // 7: Schedule.
        CVPlannerEditorSection {
            objectName: "scheduleSection"
            Layout.fillWidth: true
            rowsEnabled: !form.isLocked
            header: "Schedule"
            footer: "Position is set by dragging an item in the planner list, or by moving it to another release \u2014 never typed here."
            Switch {
                Layout.fillWidth: true
                text: qsTr("No target date")
                font: CVFont.body
                checked: form.noTargetDate
                onToggled: form.noTargetDate = checked
            }
            CVPlannerDatePicker {
                visible: !form.noTargetDate
                Layout.fillWidth: true
                title: qsTr("Target date")
                year: form.targetYear
                month: form.targetMonth
                dayOfMonth: form.targetDayOfMonth
                dayText: form.targetDayText
                onChosen: (year, month, day) => form.chooseTargetDay(year, month, day)
            }
            CVPlannerValueRow {
                title: "Position"
                value: form.positionText
                monospacedDigits: true
                valueColor: CVColor[form.positionColor]
                Accessible.name: form.positionAccessibilityLabel
            }
        }

        // 8: AI work.
        CVPlannerEditorSection {
            objectName: "aiWorkSection"
            Layout.fillWidth: true
            rowsEnabled: !form.isLocked
            header: "AI work"
            footer: form.aiWorkFooter
            CVPlannerPickerRow {
                Layout.fillWidth: true
                title: qsTr("AI work")
                showsIndicator: true
                indicator: form.aiWorkIndicator
                model: form.aiWorkLabels
                currentIndex: form.aiWorkIndex
                onActivated: index => form.aiWorkIndex = index
            }
            CVPlannerTextArea {
                placeholderText: qsTr("Context for the agent")
                minimumLines: 2
                maximumLines: 10
                text: form.aiWorkContext
                onEdited: text => form.aiWorkContext = text
            }
        }

        // 9: Post.
        CVPlannerEditorSection {
            objectName: "postSection"
            Layout.fillWidth: true
            header: "Post"
            CVPlannerPickerRow {
                objectName: "linkedPostPicker"
                Layout.fillWidth: true
                enabled: !form.isLocked
                title: qsTr("Linked post")
                model: form.postLabels
                currentIndex: form.postIndex
                onActivated: index => form.postIndex = index
            }
            CVPlannerLinkButton {
                objectName: "openPostButton"
                visible: form.showsPostButtons
                text: qsTr("Open post")
                font: CVFont.subheadline
                onClicked: root.controller.openLinkedPost(form.linkedPostID)
            }
            CVPlannerLinkButton {
                objectName: "unlinkPostButton"
                visible: form.showsPostButtons
                enabled: !form.isLocked
                text: qsTr("Unlink post")
                font: CVFont.subheadline
                tint: CVColor.red
                onClicked: root.controller.removePostLink(form.linkedPostID)
            }
        }

        // 10-12: tasks, source, trash.
        CVPlannerTasksSection { objectName: "tasksSection"; Layout.fillWidth: true; form: form }
        CVPlannerSourceSection { objectName: "sourceSection"; Layout.fillWidth: true; form: form }
        CVPlannerTrashSection { objectName: "trashSection"; Layout.fillWidth: true; form: form }
    }
}
}
