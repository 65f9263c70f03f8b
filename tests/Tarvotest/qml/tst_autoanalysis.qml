import QtQuick 2.12
import QtTest 1.1
import "qrc:/autoanalysis"

// The automatic analysis window's choice of page and the patch mask of the
// automatic pages.
Item {
    id: root
    width: 400
    height: 300

    AutoAnalysisPage { id: autoWin }

    QtObject {
        id: analyser
        property int index: -1
    }

    ListModel {
        id: patches
        ListElement { topMargin: 20; leftMargin: 30; rectWidth: 40; rectHeight: 30; rectColor: "red" }
        ListElement { topMargin: 100; leftMargin: 150; rectWidth: 40; rectHeight: 30; rectColor: "red" }
    }

    AutoMaskComp {
        id: mask
        width: 300
        height: 200
        model: patches
        vantor: analyser
    }

    TestCase {
        name: "AutoAnalysisPage"

        function test_pageOfEachChart_data() {
            return [
                { tag: "HDR chart", type: 2, index: 1, qml: "qrc:/drPage/AutoHdr32.qml" },
                { tag: "other grey-step chart", type: 2, index: 0, qml: "" },
                { tag: "eSFR", type: 0, index: 1, qml: "qrc:/esfr/Esfr.qml" },
                { tag: "SFRplus", type: 0, index: 4, qml: "qrc:/sfrplus/SFRplus.qml" },
                { tag: "slanted edge", type: 0, index: 0, qml: "" },
                { tag: "custom chart", type: 8, index: 1, qml: "" }
            ]
        }

        function test_pageOfEachChart(data) {
            compare(autoWin.pageFor(data.type, data.index), data.qml)
        }
    }

    TestCase {
        name: "AutoMaskComp"
        when: windowShown

        function test_hiddenUntilTheChartIsLocated() {
            verify(!mask.visible)
        }

        function test_leftClickSelectsRightClickClears() {
            mask.bVisible = true
            analyser.index = -1
            mouseClick(mask, 170, 115, Qt.LeftButton)
            compare(analyser.index, 1)
            mouseClick(mask, 170, 115, Qt.RightButton)
            compare(analyser.index, -1)
            mask.bVisible = false
        }
    }
}
