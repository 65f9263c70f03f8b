import QtQuick 2.12
import QtQuick.Window 2.12

// The automatic 24-patch colour-chart test: runs the analysis of the
// photograph opened on the main page and shows the located chart with
// reference and camera colours, the grey-row tone curve and both texts.
// (A plain window: the controls' application window works out a size from
// its content, and that reports a binding loop when every binding is
// evaluated again at a language switch.)
Window {
    id: win

    property alias chit: content
    property bool hasSaved: false

    signal closeCallWin()

    width: 986
    height: 650
    title: qsTr("色彩还原")
    objectName: "colorRestoreSeka"

    // True while the last run failed (its reason was shown by the back-end).
    property bool failed: false

    // Runs the analysis; true when it gave figures to show.
    function startAnalysis() {
        win.failed = false
        Seka.sekaTriggerOpen(SrcRoiOffer.ImgPath)
        return !win.failed
    }
    function disp() { win.visible = true }
    function open() { win.visible = true }

    component Caption: Text {
        x: 10
        y: -height / 2 - 2
        font.bold: true
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.leftMargin: -2
            anchors.rightMargin: -2
            color: "#f1f1f1"
        }
    }

    Rectangle {
        id: content
        objectName: "colorRestoreContent"
        anchors.fill: parent
        color: "#f1f1f1"

        Rectangle {
            id: pictureBox
            x: 10
            y: 20
            width: win.width - 10 - 340
            height: win.height - 20 - 280
            color: "#f1f1f1"
            border.color: "#aaa"
            Image {
                id: imageviewer
                objectName: "imageviewer"
                anchors.fill: parent
                anchors.margins: 1
                asynchronous: true
                cache: false
                mipmap: true
            }
            Caption { text: qsTr("色彩还原") }
        }

        Rectangle {
            id: chartBox
            anchors.left: pictureBox.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.top: pictureBox.top
            anchors.bottom: pictureBox.bottom
            color: "#f1f1f1"
            border.color: "#aaa"
            Image {
                id: gammaplot
                objectName: "gammaplot"
                anchors.fill: parent
                anchors.margins: 1
                asynchronous: true
                cache: false
                fillMode: Image.PreserveAspectFit
            }
            Caption { text: qsTr("灰阶测试") }
        }

        Rectangle {
            id: difBox
            anchors.left: pictureBox.left
            anchors.right: pictureBox.horizontalCenter
            anchors.rightMargin: 5
            anchors.top: pictureBox.bottom
            anchors.topMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            color: "#f1f1f1"
            border.color: "#aaa"
            Text {
                id: colordifinfo
                objectName: "colordifinfo"
                anchors.fill: parent
                anchors.margins: 10
                wrapMode: Text.WordWrap
            }
            Caption { text: qsTr("色差还原统计") }
        }

        Rectangle {
            id: wbBox
            width: difBox.width
            height: difBox.height
            anchors.bottom: difBox.bottom
            anchors.right: pictureBox.right
            color: "#f1f1f1"
            border.color: "#aaa"
            Item {
                anchors.fill: parent
                anchors.margins: 10
                clip: true
                Text {
                    id: whitebalanceinfo
                    objectName: "whitebalanceinfo"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    lineHeight: 0.8
                }
            }
            Caption { text: qsTr("白平衡测试") }
        }

        Rectangle {
            width: chartBox.width
            height: wbBox.height
            anchors.bottom: difBox.bottom
            anchors.right: chartBox.right
            color: "#f1f1f1"
            border.color: "#aaa"
            Caption { text: qsTr("数据保存") }
        }
    }

    Connections {
        target: Seka
        function onAnalysisFinished(pObj) {
            GammaPlot.setResult(pObj)
            ColorCheckPlot.setResult(pObj)
            win.closeCallWin()
        }
        function onAnalysisFailed(text) { win.failed = true }
        function onTextReadywb() {
            console.log("sucess")
            whitebalanceinfo.text = Seka.getText(1)
        }
        function onTextReadycr() {
            console.log("sucess")
            colordifinfo.text = Seka.getText(0)
        }
    }
    Connections {
        target: GammaPlot
        function onImgReady() {
            gammaplot.source = ""
            gammaplot.source = "image://Color24Image2"
        }
    }
    Connections {
        target: ColorCheckPlot
        function onImgReady() {
            imageviewer.source = ""
            imageviewer.source = "image://Color24Image1"
        }
    }
}
