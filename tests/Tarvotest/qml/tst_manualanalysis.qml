import QtQuick 2.12
import QtTest 1.1
import "qrc:/model"
import "qrc:/analysisJs/Analysis.js" as Analysis
import "qrc:/fineroi/FineFit.js" as FineFit
import "qrc:/tvline/TvlineOverlay.js" as Overlay

// The rules of the manual analysis page and its fine-adjustment windows: the
// rubber band, the drawn rectangle in picture pixels, the fit of the ROI
// picture, the TV-line overlay and the layout of a result-window group.
Item {
    id: root

    ListModel { id: band }

    // Press at (X0, Y0), drag to (X1, Y1) in STEPS moves, release.
    function drag(x0, y0, x1, y1, steps) {
        var n = steps === undefined ? 4 : steps
        Analysis.roiDrawWhenPressAndDrag({ "x": x0, "y": y0 }, band)
        for (var i = 1; i <= n; ++i)
            Analysis.roiDrawWhenPressAndDrag({ "x": x0 + (x1 - x0) * i / n, "y": y0 + (y1 - y0) * i / n }, band)
    }

    TestCase {
        name: "RubberBand"

        function init() { band.clear() }

        function test_dragsOverFivePixelsDraw_data() {
            return [
                { tag: "6 x 6 draws", to: [16, 26], rect: [10, 20, 6, 6], count: 1 },
                { tag: "5 x 40 draws nothing", to: [15, 60], rect: [], count: 0 },
                { tag: "40 x 5 draws nothing", to: [50, 25], rect: [], count: 0 },
                { tag: "up and left from the press", to: [-30, -20], rect: [-30, -20, 40, 40], count: 1 },
                { tag: "down and right", to: [50, 60], rect: [10, 20, 40, 40], count: 1 }
            ]
        }

        function test_dragsOverFivePixelsDraw(data) {
            drag(10, 20, data.to[0], data.to[1])
            var r = Analysis.releaseRoi(band)
            compare(r, data.rect)
            compare(band.count, data.count)
            if (data.count === 1) {
                compare(band.get(0).leftMargin, data.rect[0])
                compare(band.get(0).rectHeight, data.rect[3])
                compare(band.get(0).rectColor, "red")
            }
        }

        function test_aBandThatShrinksBackIsRemoved() {
            drag(10, 10, 60, 60)
            compare(band.count, 1)
            Analysis.roiDrawWhenPressAndDrag({ "x": 12, "y": 60 }, band)
            compare(Analysis.releaseRoi(band), [])
            compare(band.count, 0)
        }

        function test_aNewDragReplacesTheRectangleAndTheStateRests() {
            drag(0, 0, 30, 30)
            Analysis.releaseRoi(band)
            compare(Analysis.leftBack, -1)
            compare(Analysis.bAdd, false)
            drag(100, 100, 150, 120)
            compare(Analysis.releaseRoi(band), [100, 100, 50, 20])
            compare(band.count, 1)
            compare(band.get(0).leftMargin, 100)
        }

        // The band is anchored at the press, not at the first move, and ends
        // at the release, not at the last move.
        function test_aCoarseDragSpansPressToRelease() {
            Analysis.pressRoi({ "x": 40, "y": 30 })
            Analysis.roiDrawWhenPressAndDrag({ "x": 55, "y": 43 }, band)
            Analysis.roiDrawWhenPressAndDrag({ "x": 120, "y": 90 }, band)
            compare(Analysis.releaseRoi(band, { "x": 140, "y": 100 }), [40, 30, 100, 70])
            compare(band.count, 1)
            compare(band.get(0).leftMargin, 40)
            compare(band.get(0).rectWidth, 100)
            // A press and a release without a move in between still draw.
            Analysis.pressRoi({ "x": 10, "y": 10 })
            compare(Analysis.releaseRoi(band, { "x": 30, "y": 40 }), [10, 10, 20, 30])
            // A new press forgets an unfinished band.
            Analysis.pressRoi({ "x": 5, "y": 5 })
            compare(Analysis.leftBack, 5)
            compare(Analysis.releaseRoi(band, { "x": 8, "y": 8 }), [])
        }

        function test_aReleaseWithoutDragGivesNothing() {
            compare(Analysis.releaseRoi(band), [])
        }

        function test_pictureRectangles_data() {
            return [
                { tag: "scale 0.25", rect: [10, 20, 100, 50], ratio: 4, img: [4000, 3000], out: [40, 80, 400, 200] },
                { tag: "scale 1", rect: [3, 4, 6, 7], ratio: 1, img: [100, 100], out: [3, 4, 6, 7] },
                { tag: "beyond the right and bottom", rect: [90, 95, 20, 20], ratio: 1, img: [100, 100], out: [90, 95, 10, 5] },
                { tag: "at the last column", rect: [100, 10, 8, 8], ratio: 1, img: [100, 100], out: [] },
                { tag: "left of the picture", rect: [-5, 10, 20, 20], ratio: 1, img: [100, 100], out: [0, 10, 20, 20] }
            ]
        }

        function test_pictureRectangles(data) {
            compare(Analysis.toImageRect(data.rect, data.ratio, data.img[0], data.img[1]), data.out)
        }
    }

    TestCase {
        name: "FineFit"

        function test_fit_data() {
            return [
                { tag: "wide crop", w: 300, h: 100, fw: 395, fh: 131.667, ratio: 1.31667 },
                { tag: "tall crop", w: 100, h: 300, fw: 131.667, fh: 395, ratio: 1.31667 },
                { tag: "square crop", w: 50, h: 50, fw: 395, fh: 395, ratio: 7.9 }
            ]
        }

        function test_fit(data) {
            var f = FineFit.fitPicture(400, 5, data.w, data.h)
            fuzzyCompare(f.width, data.fw, 0.01)
            fuzzyCompare(f.height, data.fh, 0.01)
            fuzzyCompare(f.srcRatio, data.ratio, 0.0001)
            // A padding of 20 insets the mask by 20 x srcRatio.
            if (data.w === 300)
                fuzzyCompare(20 * f.srcRatio, 26.33, 0.01)
        }

        function test_noPictureHasNoRatio() {
            compare(FineFit.fitPicture(400, 5, 0, 0).srcRatio, -1)
        }
    }

    TestCase {
        name: "TvlineOverlay"

        function test_lines_data() {
            return [
                { tag: "ratio 1", wsl: 26, lmt: 483, wel: 492, res: 233, ratio: 1, lines: [26, (483 - 26) * 233 / 466 + 26, 492] },
                { tag: "ratio 0.5", wsl: 20, lmt: 100, wel: 220, res: 50, ratio: 0.5, lines: [10, (50 - 10) * 50 / 100 + 10, 110] },
                { tag: "wedge without length", wsl: 30, lmt: 80, wel: 30, res: 400, ratio: 2, lines: [60, 160, 60] },
                { tag: "reading no number", wsl: 0, lmt: 40, wel: 100, res: "n/a", ratio: 1, lines: [0, 40, 100] }
            ]
        }

        function test_lines(data) {
            var l = Overlay.overlayLines(data.wsl, data.lmt, data.wel, data.res, data.ratio)
            fuzzyCompare(l.wsl, data.lines[0], 1e-9)
            fuzzyCompare(l.lmt, data.lines[1], 1e-9)
            fuzzyCompare(l.wel, data.lines[2], 1e-9)
            verify(isFinite(l.lmt))
        }
    }

    Component {
        id: fakeWindow
        QtObject {
            property real x: -1
            property real y: -1
            property real height: 100
            property var resultObj
            property bool shown: false
            property var saved: []
            function open() { shown = true }
            function close() { shown = false }
            function saveDlgToImage(path, ext, name) { saved = [path, ext, name] }
        }
    }

    ModelBase {
        id: group
        desktopWidth: 1000
        desktopHeight: 800
    }

    TestCase {
        name: "ResultGroup"

        function windows(n) {
            var out = []
            for (var i = 0; i < n; ++i)
                out.push(fakeWindow.createObject(root))
            return out
        }

        function test_layout_data() {
            return [
                { tag: "three windows", n: 3, xs: [250, 350, 450] },
                { tag: "ten windows", n: 10, xs: [0, 100, 200, 300, 400, 500, 600, 700, 800, 900] },
                { tag: "one window", n: 1, xs: [350] }
            ]
        }

        function test_layout(data) {
            group.objects = windows(data.n)
            group.objects[0].height = 300
            group.showAndLayOut(null)
            for (var i = 0; i < data.n; ++i) {
                fuzzyCompare(group.objects[i].x, data.xs[i], 1e-9)
                verify(group.objects[i].shown)
            }
            compare(group.objects[0].y, 250)
            group.objects = []
        }

        function test_recordAndPicturesReachEveryWindow() {
            group.objects = windows(3)
            var rec = { "kind": 1 }
            group.showAndLayOut(rec)
            group.saveImage("/tmp/r", "bmp", "img")
            for (var k = 0; k < 3; ++k) {
                compare(group.objects[k].resultObj, rec)
                compare(group.objects[k].saved, ["/tmp/r", "bmp", "img_" + k])
            }
            group.closeAllFigures()
            verify(!group.objects[2].shown)
            group.objects = []
        }

        function test_missingWindowFileIsSkipped() {
            group.resultQml = ["qrc:/nothing/Missing.qml"]
            group.showResult([0, 3], root)
            compare(group.objects.length, 0)
        }
    }
}
