import QtQuick 2.12
import "qrc:/fineroi"

// The crop of a distortion ROI with the fine-move pad only.
FineRoi {
    id: dlg
    objectName: "distortionFineDlg"

    imgSrc: "image://imgProvider2"
    maskComp: DistortionMaskComp {}

    Connections {
        target: RoiImgOffer
        function onImgReady() { dlg.updateImg() }
        function onRoiChanged() { dlg.updateImg() }
    }

    Component.onCompleted: updateImg()
}
