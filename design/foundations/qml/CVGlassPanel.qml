import QtQuick
import CorvaneDesign

// The panel fill laid behind a view (as its `background`, or anchored under it): `CVColor.panel` in a
// rectangle of corner radius `radius`. The view itself is not clipped.
Rectangle {
    radius: CVRadius.card
    color: CVColor.panel
}
