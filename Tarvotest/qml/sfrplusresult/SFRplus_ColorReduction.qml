import QtQuick 2.12
import com.SFRplus_colorReduction 1.0
import "qrc:/resultModel"
import "qrc:/resultPage"
import "qrc:/settingpage"

// The SFRplus chart's colour patches on the a*b* diagram.
ResultModel {
    id: win

    property alias resultObj: colour.result
    property alias page: colour

    title: "SFRPLUS COLOR"
    objectName: "sfrplusColorReduction"

    SFRplusColorReductionObj {
        id: colour
        profile: Profile
        setting: win.setting ? win.setting : null

        onResultChanged: colour.showResultImg()
        onColorImgCreate: ColorPieChartClass.setResult(pResult, 10)
        onShowSumary: console.log("sfrplus colour summary of " + indexList.length + " patches")
    }

    Connections {
        target: ColorPieChartClass
        function onImgReady() {
            picture.reload()
        }
    }

    ZoomDragPicture {
        id: picture
        source: "image://ColorPieChartClassImage1/sfrplus"
    }

    rightArea: LightPanel {
        ColorReShowBase {}
    }
}
