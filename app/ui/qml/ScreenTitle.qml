import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvaneDesign

// A page heading: the title (22, bold, tracking -0.3) and, when `detail` is given, one line or more of detail
// below it; both centred or leading.
ColumnLayout {
    id: root

    property string title
    property var detail
    property bool centered: false
    readonly property int alignment: root.centered ? Text.AlignHCenter : Text.AlignLeft

    Layout.fillWidth: true
    spacing: 4

    Label {
        objectName: "screenTitleText"
        Layout.fillWidth: true
        text: root.title
        wrapMode: Text.Wrap
        horizontalAlignment: root.alignment
        font: Qt.font({ family: CVFont.body.family, pixelSize: 22, weight: Font.Bold, letterSpacing: -0.3 })
        color: CVColor.text
        Accessible.role: Accessible.Heading
    }

    Label {
        objectName: "screenTitleDetail"
        Layout.fillWidth: true
        visible: CVOptional.isPresent(root.detail)
        text: CVOptional.text(root.detail)
        wrapMode: Text.Wrap
        horizontalAlignment: root.alignment
        font: CVFont.body
        color: CVColor.text2
    }
}
