import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// The target date (or none) and the item's position, which is shown here but never edited.
CVPlannerEditorSection {
    id: root

    required property CVPlannerEditorForm form

    rowsEnabled: !root.form.isLocked
    header: "Schedule"
    footer: "Position is set by dragging an item in the planner list, or by moving it to another release \u2014 never typed here."

    CVPlannerSwitch {
        objectName: "noTargetDateSwitch"
        Layout.fillWidth: true
        text: qsTr("No target date")
        checked: root.form.noTargetDate
        onToggled: root.form.noTargetDate = checked
    }
    CVPlannerDatePicker {
        visible: !root.form.noTargetDate
        Layout.fillWidth: true
        title: qsTr("Target date")
        year: root.form.targetYear
        month: root.form.targetMonth
        dayOfMonth: root.form.targetDayOfMonth
        dayText: root.form.targetDayText
        onChosen: (year, month, day) => root.form.chooseTargetDay(year, month, day)
    }
    CVPlannerValueRow {
        title: "Position"
        value: root.form.positionText
        monospacedDigits: true
        valueColor: CVColor[root.form.positionColor]
        Accessible.name: root.form.positionAccessibilityLabel
    }
}
