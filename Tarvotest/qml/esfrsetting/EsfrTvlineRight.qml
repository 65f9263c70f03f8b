import QtQuick 2.12
import MaterialUI 1.0

// Heading of the eSFR TV-line result.
Column {
    Label { color: "black"; text: qsTr("结果:") }
    Label { color: "black"; text: "" }
    Label { color: "black"; text: qsTr("极限分辨率") }
}
