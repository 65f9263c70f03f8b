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

    Rectangle {
        id: table
        objectName: "fovTable"
        // Never narrower than its cells: a heading wider than a sixth of
        // the frame widens its column instead of running over its frame.
        width: Math.max(0.8 * win.winw, cells.width + 2 * win.mar)
        height: Math.max(0.8 * win.winh, cells.height + 2 * win.mar)
        border.width: 1
        color: "white"

        Grid {
            id: cells
            property var values: ["", "", ""]
            // Every cell as wide as the widest heading needs (one width, so
            // the frames of the two rows line up).
            property real widest: 0
            readonly property real cellW: Math.max(0.8 * win.winw / 6, widest + 2 * win.mar)
            readonly property real cellH: 0.8 * win.winh / 4
            anchors.centerIn: parent
            rows: 2
            columns: 4
            spacing: win.mar

            Repeater {
                model: [qsTr("视场角"), qsTr("对角( ° )"), qsTr("水平( ° )"), qsTr("垂直( ° )"), qsTr("结果")]
                delegate: EdgeRect {
                    width: cells.cellW
                    height: Math.max(cells.cellH, heading.implicitHeight + 2 * win.mar)
                    Text {
                        id: heading
                        objectName: "fovHeading_" + index
                        anchors.centerIn: parent
                        text: modelData
                        onImplicitWidthChanged: cells.widest = Math.max(cells.widest, implicitWidth)
                        Component.onCompleted: cells.widest = Math.max(cells.widest, implicitWidth)
                    }
                }
            }
            Repeater {
                model: 3
                delegate: EdgeRect {
                    width: Math.max(cells.cellW, value.implicitWidth + 2 * win.mar)
                    height: Math.max(cells.cellH, value.implicitHeight + 2 * win.mar)
                    Text {
                        id: value
                        objectName: "fovValue_" + index
                        anchors.centerIn: parent
                        text: cells.values[index]
                    }
                }
            }
        }
    }
}
