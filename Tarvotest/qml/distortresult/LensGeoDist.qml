import QtQuick 2.12
import QtCharts 2.3
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"

// Lens geometric distortion over the distorted radius for the three
// correction models, with each model's value at the image corner.
ResultModel {
    id: win

    property bool hasSaved: false
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: "Radius Corr."
    objectName: "lensGeoDist"

    Connections {
        target: Distort
        function onCurveDataReady(list, choice) {
            if (choice === 3)
                chart.removeAllSeries()
            var name = choice === 0 ? "Tan" : (choice === 3 ? "3rd" : "5th")
            var series = chart.createSeries(ChartView.SeriesTypeLine, name, axisX, axisY)
            series.color = choice === 0 ? "#FF0000" : (choice === 3 ? "#0000FF" : "#00FF00")
            for (var i = 0; i < list.length; ++i)
                series.append(list[i].x, list[i].y)
        }
        function onSetYRange(ymin, ymax) {
            axisY.min = Math.floor(ymin)
            axisY.max = Math.ceil(ymax)
        }
        function onSetMaxLGDVal(list, choice) {
            third.text = "LGD(cor.) = " + list[0]
            fifth.text = "LGD(cor.) = " + list[1]
            tangent.text = "LGD(cor.) = " + list[2]
            legendBox.atBottom = choice === 1
        }
    }

    Item {
        width: 480
        height: 530

        ChartView {
            id: chart
            objectName: "lgdChart"
            anchors.fill: parent
            antialiasing: true
            legend.visible: false
            margins.left: 28
            title: "Lens Geometric Distortion    "
            titleFont.bold: true
            titleFont.family: "Arial"
            xlabel: "Distorted image radius rd (normalized center-to-corner)"
            ylabel: "Lens Geometric Distortion (LGD) = 100 %(rd -ru)/ru"

            ValueAxis {
                id: axisX
                min: 0
                max: 1
                tickCount: 11
                labelFormat: "%.1f"
                labelsColor: win.textColor
            }
            ValueAxis {
                id: axisY
                min: 0
                max: 2
                labelFormat: "%.1f"
                labelsColor: win.textColor
            }
        }

        Rectangle {
            id: legendBox
            objectName: "lgdLegend"
            property bool atBottom: false
            x: 100
            y: atBottom ? parent.height - 100 - height : 130
            width: 240
            height: 50
            color: "white"
            opacity: 0.9

            Column {
                anchors.fill: parent
                anchors.margins: 2
                Repeater {
                    model: [["#0000FF", "3rd Order"], ["#00FF00", "5th Order"], ["#FF0000", "Tangent"]]
                    Row {
                        spacing: 6
                        Rectangle { width: 16; height: 2; y: 7; color: modelData[0] }
                        Text { width: 70; text: modelData[1]; font.pixelSize: 11 }
                        Text {
                            objectName: "lgdValue_" + index
                            font.pixelSize: 11
                            Component.onCompleted: {
                                if (index === 0) third = this
                                else if (index === 1) fifth = this
                                else tangent = this
                            }
                        }
                    }
                }
            }
        }
    }

    property var third: null
    property var fifth: null
    property var tangent: null
}
