import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// One metered allowance at a glance: a symbol, the provider and plan with the used share at the trailing
// edge, an optional meter, when the window resets and the coloured pace verdict. The host passes `now` and
// a judged `pace` (a CVUsagePaceModel). With an `action` (a function) the whole row is a button with a
// chevron; without one it is inert. One accessibility element named by the row's accessibility text.
Item {
    id: root

    property string providerName
    property var planLabel
    property string symbol
    property real usedFraction
    property var windowMinutes
    property date resetsAt
    property CVUsagePaceModel pace: null
    property bool showsMeter: false
    property date now: new Date()
    property var action

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight + 2 * CVSpacing.row
    Layout.fillWidth: true

    activeFocusOnTab: row.hasAction
    Accessible.role: row.hasAction ? Accessible.Button : Accessible.StaticText
    Accessible.name: row.accessibilityText
    Accessible.focusable: row.hasAction
    Accessible.onPressAction: row.activate()
    Keys.onSpacePressed: row.activate()
    Keys.onReturnPressed: row.activate()
    Keys.onEnterPressed: row.activate()

    CVUsageGlanceRowModel {
        id: row
        providerName: root.providerName
        planLabel: root.planLabel
        usedFraction: root.usedFraction
        windowMinutes: root.windowMinutes
        resetsAt: root.resetsAt
        now: root.now
        pace: root.pace
        action: root.action
    }

    MouseArea {
        anchors.fill: parent
        enabled: row.hasAction
        cursorShape: row.hasAction ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: row.activate()
    }

    RowLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: CVSpacing.row }
        spacing: CVSpacing.m

        Item {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 20
            Layout.preferredHeight: symbolImage.height
            CVSymbolImage {
                id: symbolImage
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.symbol
                color: CVColor.text2
                font: CVFont.subheadline
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 3

            RowLayout {
                Layout.fillWidth: true
                spacing: CVSpacing.s
                // In a narrow row the texts give way (elided; the row's accessibility text keeps them whole)
                // rather than running past its edge. Whole pixels: the layout rounds, and a width a fraction
                // short of the text elides it.
                Label {
                    objectName: "providerLine"
                    text: row.providerName
                    textFormat: Text.PlainText
                    font: CVFont.headline
                    color: CVColor.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.alignment: Qt.AlignVCenter
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Accessible.ignored: true
                }
                Label {
                    visible: row.showsPlan
                    text: row.planText
                    textFormat: Text.PlainText
                    font: CVFont.caption
                    color: CVColor.text3
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.alignment: Qt.AlignVCenter
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Accessible.ignored: true
                }
                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: CVSpacing.xs
                }
                Label {
                    objectName: "usedLine"
                    text: row.usedLine
                    textFormat: Text.PlainText
                    font: CVFont.monospacedDigits(CVFont.system(CVFont.subheadline.pixelSize, Font.DemiBold))
                    color: CVColor.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.alignment: Qt.AlignVCenter
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Accessible.ignored: true
                }
            }

            CVUsageMeter {
                visible: root.showsMeter
                Layout.fillWidth: true
                fraction: root.usedFraction
                barHeight: 3
            }

            Label {
                objectName: "resetLine"
                text: row.resetLine
                textFormat: Text.PlainText
                font: CVFont.monospacedDigits(CVFont.caption)
                color: CVColor.text2
                maximumLineCount: 1
                elide: Text.ElideRight
                Layout.fillWidth: true
                Accessible.ignored: true
            }

            CVStatusText {
                objectName: "paceVerdict"
                Layout.fillWidth: true
                status: row.paceStatus
                text: row.paceLine
                font: CVFont.caption
                Accessible.ignored: true
            }
        }

        CVSymbolImage {
            visible: row.hasAction
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            name: "chevron.right"
            color: CVColor.text3
            font: CVFont.caption
        }
    }
}
