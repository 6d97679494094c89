import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A text field that grows with its text between `minimumLines` and `maximumLines`, then scrolls.
ScrollView {
    id: root

    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property alias textFont: area.font
    property alias textColor: area.color
    property int minimumLines: 1
    property int maximumLines: 4
    readonly property alias textArea: area
    signal edited(string text)

    readonly property real lineHeight: fontInfo.height
    Layout.fillWidth: true
    implicitWidth: 200
    contentWidth: availableWidth
    implicitHeight: Math.min(Math.max(area.implicitHeight,
                                      root.lineHeight * root.minimumLines + area.topPadding + area.bottomPadding),
                             root.lineHeight * root.maximumLines + area.topPadding + area.bottomPadding)

    FontMetrics { id: fontInfo; font: area.font }

    TextArea {
        id: area
        wrapMode: TextEdit.Wrap
        font: CVFont.body
        color: CVColor.text
        placeholderTextColor: CVColor.text3
        Accessible.name: root.placeholderText
        background: null
        leftPadding: 0
        rightPadding: 0
        onTextChanged: root.edited(area.text)
    }
}
