import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A one-line note for a screen whose service endpoint has not shipped: a grey idle dot on the first
// baseline, "Needs a platform update" and the detail sentence, followed by `fallbackNote` when given.
// One accessibility element.
RowLayout {
    id: root

    property var fallbackNote

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: CVPlatformUpdateCopy.accessibleNameWith(root.fallbackNote)

    CVStatusDot {
        status: CVPlatformUpdateCopy.status
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: noteTitle.baselineOffset - diameter
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            id: noteTitle
            text: CVPlatformUpdateCopy.title
            font: CVFont.caption
            color: CVColor.text2
            Accessible.ignored: true
        }
        Label {
            objectName: "platformUpdateDetail"
            Layout.fillWidth: true
            text: CVPlatformUpdateCopy.detailWith(root.fallbackNote)
            textFormat: Text.PlainText
            font: CVFont.caption
            color: CVColor.text3
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}
