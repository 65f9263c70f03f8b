import QtQuick 2.12
import MaterialUI 1.0

// The optical distortion polynomial of a dot pattern.
Column {
    id: show
    property real a: 0
    property real b: 0
    property real c: 0
    property real d: 0
    Label { color: "black"; text: "Optical Distortion(r) = a + br + cr^2 + dr^3" }
    Label { objectName: "coefficients"; color: "black"; text: "a = " + show.a + ",b = " + show.b + ",c = " + show.c + ",d = " + show.d }
}
