import QtQuick 2.12
import MaterialUI 1.0

// Picture size, ROI size and edge angle.
Column {
    property int imgWidth: 0
    property int imgHeight: 0
    property int roiWidth: 0
    property int roiHeight: 0
    property real angle: 0
    id: info
    Label { color: "black"; text: info.imgWidth + "×" + info.imgHeight + " (W × H)" }
    Label { color: "black"; text: info.roiWidth + "×" + info.roiHeight + " pixels" }
    Label { color: "black"; text: info.angle.toFixed(2) + " degs" }
}
