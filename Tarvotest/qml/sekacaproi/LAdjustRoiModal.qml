import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12
import "qrc:/caproisup/CapRoiSupportFun.js" as JSCAP
import "qrc:/imgshow"

// Fine adjustment of a captured patch grid: double-click patches to select
// them, then move or scale the selection; every patch stays inside the chart
// outline. "开始分析" hands the list back, "重新取样" drops it.
Window {
    id: dlg
    objectName: "adjustRoiDialog"

    property var rectlist: []
    property string imgSrc: ""
    property int steplen1: 1
    property int steplen2: 5
    property int steplen3: 1
    property int mvstepctr: steplen1
    property var chosidx: []
    property int moveflag: 0
    property int btnw: 30
    property int btnh: 30
    // The layout the list must complete before it can be analysed.
    property int method: -1
    property int greyType: 0
    property var blk
    readonly property bool canAnalyse: JSCAP.isComplete(rectlist, method, greyType, blk)
    property var tipObjs: []

    signal startAnalysis(var adrectlist)
    signal reSample()

    title: qsTr("调整")
    flags: Qt.Dialog
    width: body.width + 20
    height: body.height + 20
    x: Screen.desktopAvailableWidth > width ? (Screen.desktopAvailableWidth - width) / 2 : 0
    y: Screen.desktopAvailableHeight > height ? (Screen.desktopAvailableHeight - height) / 2 : 0

    function open() {
        dlg.show()
        dlg.raise()
    }

    function eInitParaSet(myrectlist, imgroute) {
        var r = String(imgroute)
        if (r.length <= 8 || (r.indexOf("image://") !== 0 && r.indexOf("file:///") !== 0))
            imgSrc = "file:///" + r
        else
            imgSrc = r
        rectlist = myrectlist
        chosidx = []
        moveflag = 0
        redraw()
    }

    function redraw() {
        rects.clear()
        for (var i = 1; i < rectlist.length; ++i) {
            var e = rectlist[i]
            rects.append({ "leftMargin": e[0], "topMargin": e[1], "rectWidth": e[2], "rectHeight": e[3],
                           "rectColor": chosidx.indexOf(i) >= 0 ? "blue" : "red" })
        }
    }

    // Double click on shown rectangle INDEX (list entry INDEX + 1).
    function choose(index) {
        var entry = index + 1
        if (moveflag === 1) {
            chosidx = []
            moveflag = 0
        }
        if (entry <= 1 || entry >= rectlist.length) {
            redraw()
            return
        }
        var sel = chosidx.slice()
        var at = sel.indexOf(entry)
        if (at < 0)
            sel.push(entry)
        else
            sel.splice(at, 1)
        chosidx = sel
        redraw()
    }

    function move(dx, dy) {
        if (rectlist.length < 2)
            return
        var list = rectlist.slice()
        for (var i = 0; i < chosidx.length; ++i)
            list[chosidx[i]] = JSCAP.movePatch(list[chosidx[i]], list[1], dx, dy)
        rectlist = list
        moveflag = 1
        redraw()
    }

    function scale(d) {
        if (rectlist.length < 2)
            return
        var list = rectlist.slice()
        for (var i = 0; i < chosidx.length; ++i)
            list[chosidx[i]] = JSCAP.scalePatch(list[chosidx[i]], list[1], d)
        rectlist = list
        moveflag = 1
        redraw()
    }

    ListModel { id: rects }

    Row {
        id: body
        x: 10
        y: 10
        spacing: 10

        Image {
            id: picture
            objectName: "adjustPicture"
            cache: false
            source: dlg.imgSrc

            MouseArea {
                anchors.fill: parent
                z: 1
                onClicked: dlg.tipObjs = JSCAP.errortip(Qt.point(mouse.x * 2, mouse.y * 2), qsTr("点我干啥！！"), picture, dlg.tipObjs)
            }

            ImgShow {
                objectName: "adjustOverlay"
                maskImg: picture
                model: rects
                onDbClick: dlg.choose(index)
            }
        }

        Column {
            spacing: 8
            width: 200

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("操作说明:\n先双击图片中要调整的位置,\n然后选择按钮进行移动(或放缩)\n\n")
            }

            Text { text: qsTr("粗调:") + "(" + dlg.steplen2 + "Pix)" }
            Grid {
                columns: 3
                spacing: 2
                Item { width: dlg.btnw + 10; height: 1 }
                LAdjustRoiBtn { objectName: "coarseUp"; btnw1: dlg.btnw; btnh1: dlg.btnh; iconsrcimg: "qrc:/btnicon/upl.bmp"; onClickedMe: dlg.move(0, -dlg.steplen2) }
                Item { width: dlg.btnw + 10; height: 1 }
                LAdjustRoiBtn { objectName: "coarseLeft"; btnw1: dlg.btnw; btnh1: dlg.btnh; iconsrcimg: "qrc:/btnicon/leftl.bmp"; onClickedMe: dlg.move(-dlg.steplen2, 0) }
                LAdjustRoiBtn { objectName: "coarseDown"; btnw1: dlg.btnw; btnh1: dlg.btnh; iconsrcimg: "qrc:/btnicon/downl.bmp"; onClickedMe: dlg.move(0, dlg.steplen2) }
                LAdjustRoiBtn { objectName: "coarseRight"; btnw1: dlg.btnw; btnh1: dlg.btnh; iconsrcimg: "qrc:/btnicon/rightl.bmp"; onClickedMe: dlg.move(dlg.steplen2, 0) }
            }

            Text { text: qsTr("微调:") + "(" + dlg.steplen1 + "Pix)" }
            Grid {
                columns: 3
                spacing: 2
                Item { width: dlg.btnw + 10; height: 1 }
                LAdjustRoiBtn { objectName: "fineUp"; btnw1: dlg.btnw; btnh1: dlg.btnh; iconsrcimg: "qrc:/btnicon/ups.bmp"; onClickedMe: dlg.move(0, -dlg.steplen1) }
                Item { width: dlg.btnw + 10; height: 1 }
                LAdjustRoiBtn { objectName: "fineLeft"; btnw1: dlg.btnw; btnh1: dlg.btnh; iconsrcimg: "qrc:/btnicon/lefts.bmp"; onClickedMe: dlg.move(-dlg.steplen1, 0) }
                LAdjustRoiBtn { objectName: "fineDown"; btnw1: dlg.btnw; btnh1: dlg.btnh; iconsrcimg: "qrc:/btnicon/downs.bmp"; onClickedMe: dlg.move(0, dlg.steplen1) }
                LAdjustRoiBtn { objectName: "fineRight"; btnw1: dlg.btnw; btnh1: dlg.btnh; iconsrcimg: "qrc:/btnicon/rights.bmp"; onClickedMe: dlg.move(dlg.steplen1, 0) }
            }

            Text { text: qsTr("放缩:") + "(" + dlg.steplen3 + "Pix)" }
            Row {
                spacing: 6
                LAdjustRoiBtn { objectName: "shrink"; btnw1: dlg.btnw; btnh1: dlg.btnh; iconsrcimg: "qrc:/toolbaricon/narrow_icon.bmp"; onClickedMe: dlg.scale(-1) }
                LAdjustRoiBtn { objectName: "enlarge"; btnw1: dlg.btnw * 1.5; btnh1: dlg.btnh * 1.5; iconsrcimg: "qrc:/toolbaricon/enlarge_icon.bmp"; onClickedMe: dlg.scale(1) }
            }

            Button {
                objectName: "reSampleButton"
                text: qsTr("重新取样")
                onClicked: dlg.reSample()
            }
            Button {
                objectName: "startAnalysisButton"
                text: qsTr("开始分析")
                enabled: dlg.canAnalyse
                onClicked: dlg.startAnalysis(dlg.rectlist)
            }
        }
    }
}
