import QtQuick 2.12
import QtCharts 2.3
import com.SFRplus_Uniform 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/commonSetArea"

// Light uniformity of the SFRplus chart: the top, middle and bottom rows and
// the left, middle and right columns of its plain patches, per channel.
ResultModel {
    id: win

    property alias resultObj: uniform.result
    property alias page: uniform

    title: "SFRPLUS UNIFORMITY"
    objectName: "sfrplusUniform"

    function drawColumn(model, profiles, positions) {
        var colours = ["red", "green", "blue", "white"]
        var names = ["R", "G", "B", "Y"]
        for (var i = 0; i < 3 && i < profiles.length; ++i) {
            var view = model.charts[i]
            var axes = model.axis[i]
            axes[0].min = 0
            axes[0].max = 1
            axes[1].min = 0
            axes[1].max = 1
            for (var j = 0; j < 4; ++j) {
                var series = view.createSeries(ChartView.SeriesTypeLine, names[j], axes[0], axes[1])
                series.color = colours[j]
                series.useOpenGL = true
                for (var k = 0; k < profiles[i].length; ++k)
                    series.append(positions[i][k], profiles[i][k][j])
            }
        }
    }

    SFRplusUniformObj {
        id: uniform
        profile: Profile
        setting: win.setting ? win.setting : null

        onResultChanged: uniform.drawCharts()
        onSendData: {
            win.drawColumn(rows, hUniformList, hXList)
            win.drawColumn(columns, vUniformList, vXList)
        }
    }

    Column {
        Text {
            width: 1000
            height: 30
            horizontalAlignment: Text.AlignHCenter
            font.bold: true
            font.pixelSize: 24
            color: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor
            text: "Light Uniform"
        }
        Row {
            ChartsModel {
                id: rows
                objectName: "rowCharts"
                nchart: 3
            }
            ChartsModel {
                id: columns
                objectName: "columnCharts"
                nchart: 3
            }
        }
    }
}
