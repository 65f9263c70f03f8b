import QtQuick 2.12
import QtTest 1.1
import "qrc:/caproisup/CapRoiSupportFun.js" as JSCAP

// The manual capture page: how a dragged chart outline becomes the patch
// grid of its chart, and how the adjust dialog keeps patches in the outline.
Item {
    id: root
    width: 900
    height: 700

    function near(a, b) { return Math.abs(a - b) < 1e-9 }

    TestCase {
        name: "CaptureGridLayout"

        // method, grey table, block grid, outline w x h; expected columns, rows,
        // vertical-gap divisor, outer margins.
        function test_layoutByChart_data() {
            return [
                { tag: "grey table 0", m: 3, g: 0, cols: 20, rows: 1, vdiv: 3, mx: 15 },
                { tag: "grey table 1", m: 3, g: 1, cols: 9, rows: 2, vdiv: 2, mx: 15 },
                { tag: "grey table 2", m: 3, g: 2, cols: 11, rows: 2, vdiv: 2, mx: 15 },
                { tag: "grey table 3", m: 3, g: 3, cols: 13, rows: 2, vdiv: 2, mx: 15 },
                { tag: "grey table 4", m: 3, g: 4, cols: 20, rows: 2, vdiv: 1.5, mx: 5 },
                { tag: "grey table 5", m: 3, g: 5, cols: 10, rows: 2, vdiv: 2, mx: 15 },
                { tag: "colour chart ignores the block grid", m: 5, g: 0, blk: { width: 3, height: 2 }, cols: 6, rows: 4, vdiv: 2, mx: 15 },
                { tag: "white balance follows the block grid", m: 6, g: 0, blk: { width: 3, height: 2 }, cols: 3, rows: 2, vdiv: 2, mx: 15 }
            ]
        }
        function test_layoutByChart(d) {
            var x = 40, y = 30, w = 600, h = 300
            var list = JSCAP.buildRectList(d.m, d.g, d.blk, x, y, w, h)
            compare(list.length, 2 + d.cols * d.rows)
            compare(list[0], [d.m])
            compare(list[1], [x, y, w, h])
            var hgap = w / d.cols / 2
            var vgap = h / d.rows / d.vdiv
            var pw = (w - 2 * d.mx - hgap * (d.cols - 1)) / d.cols
            var ph = (h - 30 - vgap * (d.rows - 1)) / d.rows
            // First patch at the margins, the last one at the far corner.
            verify(near(list[2][0], x + d.mx) && near(list[2][1], y + 15))
            verify(near(list[2][2], pw) && near(list[2][3], ph))
            var last = list[list.length - 1]
            verify(near(last[0] + last[2], x + w - d.mx), "right edge " + (last[0] + last[2]))
            verify(near(last[1] + last[3], y + h - 15), "bottom edge " + (last[1] + last[3]))
            // Row-major: the second patch is one step to the right (or one row down).
            if (d.cols > 1)
                verify(near(list[3][0] - list[2][0], pw + hgap) && near(list[3][1], list[2][1]))
            if (d.rows > 1)
                verify(near(list[2 + d.cols][1] - list[2][1], ph + vgap))
            verify(JSCAP.isComplete(list, d.m, d.g, d.blk))
            verify(!JSCAP.isComplete(list.slice(0, list.length - 1), d.m, d.g, d.blk))
        }

        function test_distortionHasOnlyItsOutline() {
            var list = JSCAP.buildRectList(4, 0, null, 10, 20, 300, 200)
            compare(list, [[4], [10, 20, 300, 200]])
            verify(JSCAP.isComplete(list, 4, 0, null))
            verify(!JSCAP.isComplete([[4]], 4, 0, null))
        }

        function test_noGridWithoutLayout_data() {
            return [
                { tag: "white balance without a block grid", m: 6, g: 0, blk: { width: -1, height: -1 } },
                { tag: "unknown grey table", m: 3, g: 6 },
                { tag: "unknown method", m: 2, g: 0 },
                { tag: "outline too small for its patches", m: 5, g: 0, w: 30, h: 30 }
            ]
        }
        function test_noGridWithoutLayout(d) {
            compare(JSCAP.buildRectList(d.m, d.g, d.blk, 10, 10, d.w || 400, d.h || 300), [])
            verify(!JSCAP.isComplete([], d.m, d.g, d.blk))
        }

        function test_patchesStayInsideTheOutline() {
            var outer = [100, 100, 200, 100]
            // A coarse step near the border stops at the border.
            compare(JSCAP.movePatch([103, 150, 20, 20], outer, -5, 0), [100, 150, 20, 20])
            compare(JSCAP.movePatch([278, 178, 20, 20], outer, 5, 5), [280, 180, 20, 20])
            compare(JSCAP.movePatch([150, 150, 20, 20], outer, 5, -5), [155, 145, 20, 20])
            // Growing stops one pixel short of the right and bottom edges.
            compare(JSCAP.scalePatch([101, 150, 20, 20], outer, 1), [100, 149, 22, 22])
            compare(JSCAP.scalePatch([100, 150, 20, 20], outer, 1), [100, 150, 20, 20])
            compare(JSCAP.scalePatch([278, 150, 20, 20], outer, 1), [277, 149, 22, 22])
            compare(JSCAP.scalePatch([279, 150, 20, 20], outer, 1), [279, 150, 20, 20])
            // Shrinking keeps a size.
            compare(JSCAP.scalePatch([150, 150, 20, 20], outer, -1), [151, 151, 18, 18])
            compare(JSCAP.scalePatch([150, 150, 2, 20], outer, -1), [150, 150, 2, 20])
        }
    }

    // The page itself: drags with the mouse over its picture.
    Loader {
        id: pageLoader
        active: false
        source: "qrc:/sekacaproi/SekaCapRoi.qml"
    }

    TestCase {
        name: "CaptureDrag"
        when: windowShown

        property var page: null
        property var area: null

        function init() {
            pageLoader.active = false
            pageLoader.active = true
            page = pageLoader.item
            verify(page !== null)
            var pic = findChild(page, "capturePicture")
            pic.width = 600
            pic.height = 400
            area = findChild(page, "captureArea")
        }
        function cleanup() {
            var adjust = findChild(page, "adjustLoader")
            if (adjust.item) {
                adjust.item.close()
                adjust.source = ""
            }
            SrcRoiOffer.setBusyFalse()
            pageLoader.active = false
        }

        function drag(x0, y0, x1, y1, steps) {
            mousePress(area, x0, y0)
            for (var i = 1; i <= steps; ++i)
                mouseMove(area, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, -1, Qt.LeftButton)
            mouseRelease(area, x1, y1)
        }

        function test_aColourChartDragGetsSixByFour() {
            page.method = 5
            drag(50, 40, 530, 360, 4)
            var list = page.st.rectlist
            compare(list.length, 26)
            compare(list[1], [50, 40, 480, 320])
            var adjust = findChild(page, "adjustLoader").item
            verify(adjust !== null, "the adjust dialog opens")
            compare(adjust.rectlist.length, 26)
            verify(adjust.canAnalyse)
        }

        function test_aDistortionDragSendsOnlyItsOutline() {
            page.method = 4
            drag(20, 20, 400, 300, 3)
            compare(page.st.rectlist, [[4], [20, 20, 380, 280]])
        }

        function test_dragsThatDrawNothing_data() {
            return [
                { tag: "starts at the left edge", x0: 0, y0: 50, x1: 300, y1: 300 },
                { tag: "starts at the top edge", x0: 50, y0: 0, x1: 300, y1: 300 },
                { tag: "eight pixels wide", x0: 50, y0: 50, x1: 58, y1: 300 },
                { tag: "eight pixels high", x0: 50, y0: 50, x1: 300, y1: 58 }
            ]
        }
        function test_dragsThatDrawNothing(d) {
            page.method = 5
            drag(d.x0, d.y0, d.x1, d.y1, 3)
            compare(page.st.rectlist, [])
            compare(findChild(page, "adjustLoader").item, null)
        }

        function test_aSingleStepShowsTheOutlineOnlyAndCannotBeAnalysed() {
            page.method = 5
            drag(50, 50, 300, 300, 1)
            compare(page.st.rectlist, [])
            var adjust = findChild(page, "adjustLoader").item
            verify(adjust !== null)
            verify(!adjust.canAnalyse)
            verify(!findChild(adjust.contentItem, "startAnalysisButton").enabled)
        }

        function test_aReleaseBeyondThePictureDropsTheDrag() {
            page.method = 5
            drag(50, 50, 650, 300, 4)
            compare(page.st.rectlist, [])
            compare(findChild(page, "adjustLoader").item, null)
        }

        function test_adjustDialogSelectsAndMovesPatches() {
            page.method = 5
            drag(50, 40, 530, 360, 4)
            var adjust = findChild(page, "adjustLoader").item
            var before = adjust.rectlist[2].slice()
            adjust.choose(0)          // the outline cannot be chosen
            compare(adjust.chosidx, [])
            adjust.choose(1)
            compare(adjust.chosidx, [2])
            adjust.choose(1)          // a second double click drops it
            compare(adjust.chosidx, [])
            adjust.choose(1)          // and a third one takes it again
            compare(adjust.chosidx, [2])
            adjust.move(-5, 0)
            adjust.move(-5, 0)
            adjust.move(-5, 0)
            adjust.move(-5, 0)
            compare(adjust.rectlist[2][0], 50)   // stopped at the outline
            compare(adjust.rectlist[2][1], before[1])
            compare(adjust.rectlist[3], page.st.rectlist[3])
        }
    }

    // A result window as the capture page sees it: a picture item and a
    // saved flag.
    Component {
        id: fakeWindow
        QtObject {
            property Item chit: Rectangle { width: 40; height: 30; color: "steelblue" }
            property bool hasSaved: false
            function open() {}
            function close() {}
        }
    }

    TestCase {
        name: "CaptureSave"
        when: windowShown

        property var page: null

        function init() {
            pageLoader.active = false
            pageLoader.active = true
            page = pageLoader.item
        }
        function cleanup() {
            pageLoader.active = false
        }

        SignalSpy { id: saved; signalName: "saveDone" }

        function saveInto(folder) {
            var win = fakeWindow.createObject(root)
            win.chit.parent = root
            page.st.imgObj = [win]
            saved.target = page
            saved.clear()
            page.saveAll(folder, "shot", false)
            compare(saved.count, 1)
            return saved.signalArguments[0]
        }

        function test_aFolderThatDoesNotExistEndsTheSaveWithAMessage() {
            var args = saveInto("/nonexistent-folder-of-the-test/")
            compare(args[0], false)
            verify(String(args[1]).indexOf("/nonexistent-folder-of-the-test") >= 0, args[1])
            compare(page.savedFiles.length, 0)
            compare(page.saveFailures.length, 1)
        }

        // A result window closed before the save: no wait, the picture is
        // left out and the message says so in a line of its own.
        function test_aClosedResultWindowIsLeftOutWithALine() {
            var win = fakeWindow.createObject(root)
            win.chit.parent = root
            win.chit.visible = false
            page.st.imgObj = [win]
            saved.target = page
            saved.clear()
            var started = Date.now()
            page.saveAll(testAnswers.appDir + "/", "closed", false)
            verify(Date.now() - started < 2000)
            compare(saved.count, 1)
            var msg = String(saved.signalArguments[0][1])
            verify(msg.indexOf("closed_0_Zentak_Shoot_") >= 0, msg)
            compare(page.saveFailures.length, 0)
            compare(page.savedFiles.length, 0)
        }

        // A prefix that is no plain name saves nothing, and says why.
        function test_aPrefixWithASeparatorSavesNothing() {
            var win = fakeWindow.createObject(root)
            win.chit.parent = root
            page.st.imgObj = [win]
            saved.target = page
            saved.clear()
            page.saveAll(testAnswers.appDir + "/", "../escaped", false)
            compare(saved.count, 1)
            compare(saved.signalArguments[0][0], false)
            verify(page.saveFailures.length > 0)
            compare(page.savedFiles.length, 0)
        }

        function test_aSaveWithoutResultFileIsNotReportedFinished() {
            var folder = testAnswers.appDir + "/"
            var args = saveInto(folder)
            compare(args[0], false)
            verify(String(args[1]) !== "Save result finished!")
            compare(page.savedFiles.length, 1)
            compare(page.saveFailures.length, 0)
        }
    }
}
