import QtQuick 2.12
import MaterialUI.global 1.0
import "qrc:/fineroi"
import "qrc:/tvline/TvlineOverlay.js" as Overlay

// Fine adjustment and analysis of one TV-line wedge. The crop has no margin;
// after a result the picture is the adjusted wedge with the start, end and
// limit lines drawn over it, and the reading stands in the form.
RoiFineDlg {
    id: dlg
    objectName: "tvlineFineDlg"

    title: qsTr("TV Line")
    vantor: singleRoiVantor
    roiPadding: 0
    maskComp: TvlineRoiMaskComp {}

    btnArea: [
        RoiSet {
            id: roiSet
            objectName: "roiSet"
            setting: dlg.setting
            onAnalysis: {
                RoiImgOffer.setModelIndex(0)
                singleRoiVantor.setting = Global.setting ? Global.setting : null
                dlg.runAnalysis(singleRoiVantor)
            }
            onReSampleRoi: {
                dlg.releaseFigures()
                dlg.reSample()
            }
        }
    ]

    onResultAccepted: {
        dlg.updateImg()
        var mask = dlg.maskloader.item
        if (mask) {
            var lines = Overlay.overlayLines(pObj.wsl, pObj.lmt, pObj.wel, pObj.result, dlg.ratio)
            mask.wsl = lines.wsl
            mask.lmt = lines.lmt
            mask.wel = lines.wel
            mask.bVisible = true
        } else {
            console.log("load mask comp failed!!")
        }
        roiSet.result = pObj.result
    }
    onVisibleChanged: {
        if (!visible)
            roiSet.result = ""
    }

    Connections {
        target: RoiImgOffer
        function onRoiChanged() {
            if (dlg.maskloader.item)
                dlg.maskloader.item.bVisible = false
        }
    }
}
