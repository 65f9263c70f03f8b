import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The grey-row tone curve of a manual colour-chart capture.
AppWindow {
    id: win

    property var parentDlg
    property int localmarginh: 20
    property int localmarginw: 10
    property string imgSrc: "image://Color24Image2"
    property alias chit: content
    property bool hasSaved: false

    title: qsTr("灰阶数据")
    objectName: "gammaPlotSekaManual"

    Rectangle {
        id: content
        objectName: "gammaContent"
        color: "#f1f1f1"
        width: Math.max(gammaplot.sourceSize.width, 100)
        height: Math.max(gammaplot.sourceSize.height, 100) + 5

        Rectangle {
            width: gammaplot.sourceSize.width
            height: gammaplot.sourceSize.height
            color: "#f1f1f1"
            border.color: "#aaa"

            Image {
                id: gammaplot
                objectName: "gammaplot"
                anchors.fill: parent
                cache: false
            }
        }

        Label {
            text: qsTr("灰阶测试")
            font.bold: true
            color: "#303030"
        }
    }

    Connections {
        target: GammaPlot
        function onImgReady() {
            gammaplot.source = ""
            gammaplot.source = win.imgSrc
            console.log("sourcesize", gammaplot.sourceSize.width, gammaplot.sourceSize.height)
        }
    }
}
