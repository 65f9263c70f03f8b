import QtQuick 2.12
import "qrc:/commonSetArea"

// The photograph with its ROIs drawn over it.
SummaryImgRoiShow {
    imgsrc: "image://imgProvider1"
    maskComponent: Component { MaskModel {} }
}
