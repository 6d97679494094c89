import QtQuick
import CorvaneDesign

// The full-window ground (also the screen and occluding grounds, which are the same here): `CVColor.bg`
// filling whatever it is anchored to, edge to edge. Windows may simply set `color: CVColor.screenBackground`.
Rectangle {
    color: CVColor.screenBackground
}
