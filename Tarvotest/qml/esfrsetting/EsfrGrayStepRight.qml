import QtQuick 2.12
import MaterialUI 1.0

// The gamma of the eSFR grey steps.
Label {
    property real gamma: 0
    font.bold: true
    color: "black"
    text: "Gamma: " + gamma.toFixed(2)
}
