// Helpers of the manual capture page: the magnifier pop-up, a short error
// tip, and the patch grid that a dragged chart outline gets.

// Replaces the magnifier pop-up ROIIMGOBJ by a new one showing IMGSRC at
// (MOUSEX + 20, MOUSEY + 20) inside IMG; returns the new pop-up.
function smallroishow(mousex, mousey, imgsrc, img, roiimgObj) {
    if (roiimgObj)
        roiimgObj.destroy()
    var obj = Qt.createQmlObject(
        'import QtQuick 2.12\n'
        + 'Rectangle {\n'
        + '  property alias source: pic.source\n'
        + '  objectName: "magnifier"\n'
        + '  width: pic.implicitWidth; height: pic.implicitHeight; z: 5\n'
        + '  Image { id: pic; cache: false }\n'
        + '}\n', img, "magnifier")
    obj.x = mousex + 20
    obj.y = mousey + 20
    obj.source = imgsrc
    return obj
}

// Shows STR in a 60 x 20 tip at half the position of MOUSE inside IMG for a
// second; the tip joins OBJARR, which is returned. When the second is over
// every tip of OBJARR goes.
function errortip(mouse, str, img, objarr) {
    var obj = Qt.createQmlObject(
        'import QtQuick 2.12\n'
        + 'Rectangle {\n'
        + '  property var group: []\n'
        + '  property alias text: tip.text\n'
        + '  objectName: "errorTip"\n'
        + '  width: 60; height: 20; z: 6; color: "#ffffe0"; border.color: "gray"\n'
        + '  Text { id: tip; objectName: "errorTipText"; anchors.centerIn: parent; color: "red" }\n'
        + '  Timer { interval: 1000; running: true\n'
        + '    onTriggered: { var g = parent.group; for (var i = 0; i < g.length; ++i) if (g[i]) g[i].destroy() } }\n'
        + '}\n', img, "errorTip")
    obj.x = mouse.x / 2
    obj.y = mouse.y / 2
    obj.text = str
    objarr.push(obj)
    obj.group = objarr
    return objarr
}

// The patch layout of a capture: columns, rows, the divisor of the vertical
// gap and the outer margins, by method (3 grey chart with its grey table
// GREYTYPE, 4 distortion, 5 colour chart, 6 white balance with the block grid
// BLK {width: columns, height: rows}). Null for an unknown method or table.
function gridLayout(method, greyType, blk) {
    if (method === 3) {
        var grey = [[20, 1, 3, 15], [9, 2, 2, 15], [11, 2, 2, 15], [13, 2, 2, 15], [20, 2, 1.5, 5], [10, 2, 2, 15]]
        if (greyType < 0 || greyType >= grey.length)
            return null
        var g = grey[greyType]
        return { cols: g[0], rows: g[1], vdiv: g[2], mx: g[3], my: 15 }
    }
    if (method === 4)
        return { cols: 1, rows: 1, vdiv: 2, mx: 15, my: 15 }
    if (method === 5)
        return { cols: 6, rows: 4, vdiv: 2, mx: 15, my: 15 }
    if (method === 6) {
        if (!blk || blk.width < 1 || blk.height < 1)
            return null
        return { cols: blk.width, rows: blk.height, vdiv: 2, mx: 15, my: 15 }
    }
    return null
}

// The capture list of a chart outline at (X, Y) of W x H picture pixels:
// [method], [x, y, w, h], then one [x, y, w, h] per patch in row-major order
// (none for the distortion chart). An empty list when the method has no
// layout or the patches would have no size.
function buildRectList(method, greyType, blk, x, y, w, h) {
    var lay = gridLayout(method, greyType, blk)
    if (!lay)
        return []
    var list = [[method], [x, y, w, h]]
    if (method === 4)
        return list
    var hgap = w / lay.cols / 2
    var vgap = h / lay.rows / lay.vdiv
    var pw = (w - 2 * lay.mx - hgap * (lay.cols - 1)) / lay.cols
    var ph = (h - 2 * lay.my - vgap * (lay.rows - 1)) / lay.rows
    if (!(pw > 0) || !(ph > 0))
        return []
    for (var r = 0; r < lay.rows; ++r)
        for (var c = 0; c < lay.cols; ++c)
            list.push([x + lay.mx + c * (pw + hgap), y + lay.my + r * (ph + vgap), pw, ph])
    return list
}

// Whether LIST is a complete capture list for METHOD: the method entry, the
// chart outline, and every patch of the layout.
function isComplete(list, method, greyType, blk) {
    if (!list || list.length < 2)
        return false
    var lay = gridLayout(method, greyType, blk)
    if (!lay)
        return false
    if (method === 4)
        return list.length === 2
    return list.length === 2 + lay.cols * lay.rows
}

// Moves the patch P = [x, y, w, h] by (DX, DY), kept inside the chart
// outline OUTER.
function movePatch(p, outer, dx, dy) {
    var x = Math.min(Math.max(p[0] + dx, outer[0]), outer[0] + outer[2] - p[2])
    var y = Math.min(Math.max(p[1] + dy, outer[1]), outer[1] + outer[3] - p[3])
    return [x, y, p[2], p[3]]
}

// Grows (D = 1) or shrinks (D = -1) the patch P by one pixel on each side:
// growing only while it stays inside OUTER, shrinking only while it keeps a size.
function scalePatch(p, outer, d) {
    if (d > 0) {
        var q = [p[0] - 1, p[1] - 1, p[2] + 2, p[3] + 2]
        if (q[0] >= outer[0] && q[1] >= outer[1] && q[0] + q[2] < outer[0] + outer[2] && q[1] + q[3] < outer[1] + outer[3])
            return q
        return p
    }
    if (p[2] - 2 > 0 && p[3] - 2 > 0)
        return [p[0] + 1, p[1] + 1, p[2] - 2, p[3] - 2]
    return p
}
