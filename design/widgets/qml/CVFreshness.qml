import QtQuick
import QtQuick.Controls
import CorvaneDesign

// How current the data on screen is: a status dot and "Live · 5s ago". `kind` is CVFreshnessModel.Live,
// .Cached or .Offline; `date` the date of the data (unset: none). The age moves on only when the host
// passes a new `now`. One accessibility element named by the shown line.
Row {
    id: root

    property int kind: CVFreshnessModel.Live
    property date date
    property date now: new Date()

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: freshness.displayText

    CVFreshnessModel {
        id: freshness
        kind: root.kind
        date: root.date
        now: root.now
    }

    CVStatusDot {
        anchors.verticalCenter: parent.verticalCenter
        status: freshness.status
    }
    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: freshness.displayText
        textFormat: Text.PlainText
        font: CVFont.caption
        color: CVColor.text3
        Accessible.ignored: true
    }
}
