import QtQuick 2.12
import MaterialUI.global 1.0

// Picture size, ROI size and edge angle of one edge result.
Column {
    id: info

    property int imgWidth: 0
    property int imgHeight: 0
    property int roiWidth: 0
    property int roiHeight: 0
    property real angle: 0

    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    spacing: 2

    Text {
        objectName: "imgSize"
        color: info.textColor
        text: info.imgWidth + " × " + info.imgHeight + " (W × H)"
    }
    Text {
        objectName: "roiSize"
        color: info.textColor
        text: info.roiWidth + " × " + info.roiHeight + " pixels"
    }
    Text {
        objectName: "edgeAngle"
        color: info.textColor
        text: Number(info.angle).toFixed(2) + " degs"
    }
}
