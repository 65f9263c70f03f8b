import QtQuick 2.12
import MaterialUI.global 1.0

// The cubic of the dot pattern's optical distortion and its coefficients.
Column {
    id: panel

    property string a: "0.00"
    property string b: "0.00"
    property string c: "0.00"
    property string d: "0.00"
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    spacing: 4

    Text {
        color: panel.textColor
        text: "Optical Distortion(r) = a + br + cr^2 + dr^3"
    }
    Text {
        objectName: "coefficients"
        color: panel.textColor
        text: "a = " + panel.a + ",b = " + panel.b + ",c = " + panel.c + ",d = " + panel.d
    }
}
