.pragma library
// Rubber band of the ROI drawing pages. The state is shared by every page
// that imports this script; at rest every number is -1 and bAdd is false.

var topBack = -1
var leftBack = -1
var leftX = -1
var topY = -1
var rectwidth = -1
var rectheight = -1
var curX = -1
var curY = -1
var bAdd = false

// A drag shorter than this (in displayed pixels, in either direction) draws
// nothing.
var minMove = 5

function resetBand() {
    topBack = -1
    leftBack = -1
    leftX = -1
    topY = -1
    rectwidth = -1
    rectheight = -1
    curX = -1
    curY = -1
    bAdd = false
}

function bandElement() {
    return { "topMargin": topY, "leftMargin": leftX, "rectWidth": rectwidth, "rectHeight": rectheight,
             "rectFlag": false, "rectColor": "red" }
}

// The left button went down: the band is anchored where it was pressed.
function pressRoi(mouse) {
    resetBand()
    leftBack = mouse.x
    topBack = mouse.y
    curX = mouse.x
    curY = mouse.y
}

// Every move with the left button held: the band runs from the press (the
// first move when no press was seen) to the pointer; once the drag exceeds
// the minimum in both directions the rectangle is shown as the model's last
// element.
function roiDrawWhenPressAndDrag(mouse, roiModel) {
    rectwidth = -1
    rectheight = -1
    if (topBack === -1)
        topBack = mouse.y
    curY = mouse.y
    if (leftBack === -1)
        leftBack = mouse.x
    curX = mouse.x
    var moveX = curX - leftBack
    var moveY = curY - topBack
    if (Math.abs(moveX) > minMove && Math.abs(moveY) > minMove) {
        leftX = moveX > 0 ? leftBack : leftBack + moveX
        topY = moveY > 0 ? topBack : topBack + moveY
        rectwidth = Math.abs(moveX)
        rectheight = Math.abs(moveY)
        if (!bAdd) {
            roiModel.clear()
            roiModel.append(bandElement())
            bAdd = true
        } else if (roiModel.count > 0) {
            roiModel.set(roiModel.count - 1, bandElement())
        }
    }
}

// The release at MOUSE (optional: the last move otherwise): [left, top,
// width, height] of the rectangle from the press to there, or an empty list
// when the drag was too short (its rectangle is then removed). The state
// returns to rest either way.
function releaseRoi(roiModel, mouse) {
    if (mouse !== undefined && leftBack !== -1 && topBack !== -1)
        roiDrawWhenPressAndDrag(mouse, roiModel)
    var moveX = curX - leftBack
    var moveY = curY - topBack
    var result = []
    if (leftBack !== -1 && topBack !== -1 && Math.abs(moveX) > minMove && Math.abs(moveY) > minMove) {
        result = [leftX, topY, rectwidth, rectheight]
    } else if (bAdd && roiModel.count > 0) {
        roiModel.remove(roiModel.count - 1)
    }
    resetBand()
    return result
}

// The drawn rectangle RECT (displayed pixels) in picture pixels: multiplied
// by RATIO, whole pixels, at least one pixel a side and inside a picture of
// IMGW x IMGH. An empty list when nothing of it lies on the picture.
function toImageRect(rect, ratio, imgW, imgH) {
    if (rect.length !== 4 || imgW < 1 || imgH < 1)
        return []
    var x = Math.max(0, Math.floor(rect[0] * ratio))
    var y = Math.max(0, Math.floor(rect[1] * ratio))
    if (x > imgW - 1 || y > imgH - 1)
        return []
    var w = Math.max(1, Math.min(Math.round(rect[2] * ratio), imgW - x))
    var h = Math.max(1, Math.min(Math.round(rect[3] * ratio), imgH - y))
    return [x, y, w, h]
}
