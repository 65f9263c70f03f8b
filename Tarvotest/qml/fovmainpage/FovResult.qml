import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/gdcwbase"

// The field of view of the whole photograph: diagonal, horizontal and
// vertical angles in degrees.
AppWindow {
    id: win
    objectName: "fovResult"

    property int winw: Math.floor(Screen.desktopAvailableWidth / 3)
    property int winh: Math.floor(Screen.desktopAvailableHeight / 3)
    property int mar: 5
    property var parentDlg
    property alias chit: table
    property bool hasSaved: false

    title: qsTr("视场角结果")

    // True while the last run failed (its reason was shown by the back-end).
    property bool failed: false

    // Runs the analysis; true when it gave angles to show.
    function startAnalysis() {
        win.failed = false
        FovAuto.setImgPath(SrcRoiOffer.ImgPath)
        FovAuto.addRoi(Profile.index)
        return !win.failed
    }

    Connections {
        target: FovAuto
        function onAnalysisFinished(pObj) { FovRes.setResult(pObj) }
        function onAnalysisFailed(text) { win.failed = true }
    }

    Connections {
        target: FovRes
        function onResultReady(dirDiag, dirHor, dirVer) {
            cells.values = [dirDiag, dirHor, dirVer]
            win.open()
        }
    }

    // The widest text of the table: a cell is never narrower than it needs
    // (on a small screen a sixth of the table is narrower than the English
    // headings), and the table grows with its cells.
    FontMetrics { id: cellFont }
    readonly property real widestText: {
        var texts = headings.model.concat(cells.values)
        var widest = 0
        for (var i = 0; i < texts.length; ++i)
            widest = Math.max(widest, cellFont.advanceWidth(texts[i]))
        return Math.ceil(widest)
    }

    Rectangle {
        id: table
        objectName: "fovTable"
        width: Math.max(0.8 * win.winw, 4 * cells.cellW + 5 * win.mar)
        height: 0.8 * win.winh
        border.width: 1
        color: "white"

        Grid {
            id: cells
            property var values: ["", "", ""]
            readonly property real cellW: Math.max(0.8 * win.winw / 6, win.widestText + 2 * win.mar)
            readonly property real cellH: table.height / 4
            anchors.centerIn: parent
            rows: 2
            columns: 4
            spacing: win.mar

            Repeater {
                id: headings
                model: [qsTr("视场角"), qsTr("对角( ° )"), qsTr("水平( ° )"), qsTr("垂直( ° )"), qsTr("结果")]
                delegate: EdgeRect {
                    width: cells.cellW
                    height: cells.cellH
                    Text {
                        objectName: "fovHeading_" + index
                        anchors.centerIn: parent
                        text: modelData
                    }
                }
            }
            Repeater {
                model: 3
                delegate: EdgeRect {
                    width: cells.cellW
                    height: cells.cellH
                    Text {
                        objectName: "fovValue_" + index
                        anchors.centerIn: parent
                        text: cells.values[index]
                    }
                }
            }
        }
    }
}
