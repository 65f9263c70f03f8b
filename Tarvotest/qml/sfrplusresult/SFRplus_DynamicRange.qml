import QtQuick 2.12
import QtCharts 2.3
import com.SFRplus_GrayStep 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/commonSetArea"

// OECF and SNR of the SFRplus chart's grey patches, with the gamma.
ResultModel {
    id: win

    property alias resultObj: steps.result
    property alias page: steps

    title: "SFRPLUS DYNAMIC RANGE"
    objectName: "sfrplusDynamicRange"

    SFRplus_GrayStep {
        id: steps
        profile: Profile
        setting: win.setting ? win.setting : null

        onResultChanged: steps.drawCharts()
        onUpdateImg: console.log("sfrplus grey-step picture updated")
        onUpdateData: {
            if (index !== 0 && index !== 1)
                return
            if (names.length !== points.length) {
                console.log(" names param error")
                return
            }
            var view = charts.charts[index]
            var axes = charts.axis[index]
            axes[0].min = ranges[0]
            axes[0].max = ranges[1]
            axes[1].min = ranges[2]
            axes[1].max = ranges[3]
            view.removeAllSeries()
            for (var i = 0; i < points.length; ++i) {
                var series = view.createSeries(ChartView.SeriesTypeLine, names[i], axes[0], axes[1])
                if (view.channelColour(names[i]) !== "")
                    series.color = view.channelColour(names[i])
                for (var k = 0; k < points[i].length; ++k)
                    series.append(points[i][k].x, points[i][k].y)
            }
        }
        onUpdateGammaVal: gammaLabel.text = "gamma:" + gamma.toFixed(2)
    }

    ChartsModel {
        id: charts
        objectName: "charts"
        nchart: 2
        title: ["OECF  curve", "SNR(20 log10(Pixel level/noise))", ""]
        label: [["-density", "log10(Pixel level / 255)"], ["-density", "20 log10(Pixel level/noise)"], ["", ""]]
    }

    rightArea: Text {
        id: gammaLabel
        objectName: "gammaLabel"
        width: 100
        height: 20
        color: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor
    }
}
