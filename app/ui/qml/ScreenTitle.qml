import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A page heading: the title (22, bold, tracking -0.3) and, when `detail` is given, one line or more of detail
// below it; both centred or leading.
//
// A positioner rather than a layout, and the texts take their width from a binding: a layout that hands a
// wrapped text a new width in the same pass as its height keeps the height of the old width (Qt 6.4).
Column {
    id: root

    property string title
    property var detail
    property bool centered: false
    readonly property int alignment: root.centered ? Text.AlignHCenter : Text.AlignLeft

    Layout.fillWidth: true
    spacing: 4

    Label {
        objectName: "screenTitleText"
        width: root.width
        text: root.title
        wrapMode: Text.Wrap
        horizontalAlignment: root.alignment
        font: Qt.font({ family: CVFont.body.family, pixelSize: 22, weight: Font.Bold, letterSpacing: -0.3 })
        color: CVColor.text
        Accessible.role: Accessible.Heading
    }

    Label {
        objectName: "screenTitleDetail"
        width: root.width
        visible: CVOptional.isPresent(root.detail)
        text: CVOptional.text(root.detail)
        wrapMode: Text.Wrap
        horizontalAlignment: root.alignment
        font: CVFont.body
        color: CVColor.text2
    }
}
