import QtQuick 2.12
import QtQuick.Controls 2.12
import QtCharts 2.3
import com.SFRplus_sfr 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/resultPage"
import "qrc:/commonSetArea"
import "qrc:/settingpage"

// ESF and MTF of one SFRplus edge, picked from the chart's edges, with the
// chart picture and the edge's MTF30, MTF50 and Nyquist MTF.
ResultModel {
    id: win

    property alias resultObj: sfr.result
    property alias page: sfr

    title: "SFRPLUS SFR"
    objectName: "sfrplusSfr"

    SFRplus_sfr {
        id: sfr
        profile: Profile
        setting: win.setting ? win.setting : null

        onResultChanged: sfr.drawChart()
        onSfrPatchlist: {
            var entries = []
            for (var i = 0; i < nPatch; ++i)
                entries.push("sfr patch:" + i)
            chooser.model = entries
            chooser.currentIndex = 0
        }
        onUpdateImg: {
            thumb.source = ""
            thumb.source = "image://sfrplusImgForsfr/chart"
        }
        onUpdateImgRoi: {
            var k = thumb.sourceSize.width > 0 ? thumb.width / thumb.sourceSize.width : 0
            roiMark.x = pRoi.x * k
            roiMark.y = pRoi.y * k
            roiMark.width = pRoi.width * k
            roiMark.height = pRoi.height * k
        }
        onUpdateData: {
            if (index !== 0 && index !== 1)
                return
            if (names.length !== points.length) {
                console.log("names param error")
                return
            }
            var view = charts.charts[index]
            var axes = charts.axis[index]
            axes[0].min = range[0]
            axes[0].max = range[1]
            axes[1].min = range[2]
            axes[1].max = range[3]
            view.removeAllSeries()
            var colours = ["red", "green", "blue", "white"]
            for (var i = 0; i < points.length; ++i) {
                var series = view.createSeries(ChartView.SeriesTypeLine, names[i], axes[0], axes[1])
                series.color = colours[i % 4]
                for (var k = 0; k < points[i].length; ++k)
                    series.append(points[i][k].x, points[i][k].y)
            }
        }
        onUpdataMtfResult: {
            figures.metrics = [mtf30.toFixed(2) + " cycle/pixel   " + (2 * imgHeight * mtf30).toFixed(2) + " LW/PH",
                               mtf50.toFixed(2) + " cycle/pixel   " + (2 * imgHeight * mtf50).toFixed(2) + " LW/PH",
                               nqmtf.toFixed(2)]
        }
    }

    ChartsModel {
        id: charts
        objectName: "charts"
        nchart: 2
        title: ["ESF", "MTF", ""]
    }

    rightArea: Column {
        spacing: 8

        Image {
            id: thumb
            objectName: "chartThumb"
            width: 300
            height: sourceSize.width > 0 ? 300 * sourceSize.height / sourceSize.width : 200
            cache: false
            fillMode: Image.PreserveAspectFit

            Rectangle {
                id: roiMark
                objectName: "roiMark"
                color: "transparent"
                border.color: "red"
                border.width: 1
            }
        }

        ComboBox {
            id: chooser
            objectName: "patchChooser"
            width: 300
            height: 30
            onCurrentIndexChanged: sfr.updateChart(currentIndex)
        }

        LightPanel {
            SfrPatchResultBase {
                id: figures
                objectName: "figures"
            }
        }
    }
}
