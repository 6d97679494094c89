import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// Where the item came from, and the developer's public response.
CVPlannerEditorSection {
    id: root

    required property CVPlannerEditorForm form

    header: "Source"

    CVPlannerPickerRow {
        objectName: "originPicker"
        Layout.fillWidth: true
        enabled: !root.form.isLocked
        title: qsTr("Origin")
        model: root.form.originLabels
        currentIndex: root.form.originIndex
        onActivated: index => root.form.originIndex = index
    }
    CVPlannerValueRow {
        visible: root.form.showsSourceChannel
        title: "Arrived via"
        value: root.form.sourceChannelText
    }
    CVPlannerValueRow {
        visible: root.form.showsVotes
        title: "Votes"
        value: root.form.votesText
        monospacedDigits: true
    }
    CVPlannerValueRow { visible: root.form.createdText.length > 0; title: "Created"; value: root.form.createdText }
    CVPlannerValueRow { visible: root.form.updatedText.length > 0; title: "Updated"; value: root.form.updatedText }
    CVPlannerTextArea {
        objectName: "responseField"
        enabled: !root.form.isLocked
        placeholderText: qsTr("Public response")
        minimumLines: 2
        maximumLines: 10
        text: root.form.developerResponse
        onEdited: text => root.form.developerResponse = text
    }
    CVPlannerSwitch {
        objectName: "showPubliclySwitch"
        Layout.fillWidth: true
        enabled: root.form.canSetPublic
        text: qsTr("Show publicly")
        checked: root.form.developerResponsePublic
        onToggled: root.form.developerResponsePublic = checked
    }
    CVPlannerValueRow {
        visible: root.form.publishedText.length > 0
        title: "Published"
        value: root.form.publishedText
    }

    footer: root.form.sourceFooter
}
