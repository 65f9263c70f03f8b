import QtQuick 2.12
import QtQuick.Controls 2.12
import com.SFRplus_summary 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/commonSetArea"

// Every analysed SFRplus edge over the chart picture with its MTF30 and
// MTF50, and the picture size, distortion and field of view.
ResultModel {
    id: win

    property alias resultObj: summary.result
    property alias page: summary

    title: "SFRPLUS SUMMARY"
    objectName: "sfrplusSummary"

    SFRplusSummaryObj {
        id: summary
        profile: Profile
        setting: win.setting ? win.setting : null

        onResultChanged: summary.drawImage()
        onUpdateImg: {
            view.imgsrc = ""
            view.imgsrc = "image://SFRplusSummaryImg/chart"
        }
        onSendImgSfrRois: {
            edges.clear()
            var k = view.imgRatio
            for (var i = 0; i < roilist.length; ++i) {
                var r = roilist[i]
                edges.append({ "leftMargin": r.x * k, "topMargin": r.y * k, "rectWidth": r.width * k,
                               "rectHeight": r.height * k, "rectColor": "red",
                               "lmtVal": Number(mtf30[i]).toFixed(2) + "\n" + Number(mtf50[i]).toFixed(2) })
            }
        }
        onSendSummaryInfo: info.text = szInfo
    }

    ListModel {
        id: edges
        objectName: "edges"
    }

    SummaryImgRoiShow {
        id: view
        objectName: "chartView"
        model: edges
        maskComponent: MaskModel {}
    }

    TextArea {
        id: info
        objectName: "summaryInfo"
        width: 800
        height: 60
        readOnly: true
        wrapMode: TextEdit.WrapAnywhere
        color: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor
    }
}
