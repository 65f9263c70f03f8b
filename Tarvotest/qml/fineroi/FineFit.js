.pragma library
// Fit of the ROI picture (SW x SH picture pixels) in the square image area
// of side SIDE with margin MARGIN: the displayed size and the displayed
// pixels per picture pixel (srcRatio). A tall picture fills the height, a
// wide one the width.
function fitPicture(side, margin, sw, sh) {
    var inner = side - margin
    if (sw <= 0 || sh <= 0 || inner <= 0)
        return { "width": 0, "height": 0, "srcRatio": -1 }
    var areaRatio = inner / inner
    var imgRatio = sw / sh
    if (areaRatio > imgRatio)
        return { "width": inner * imgRatio, "height": inner, "srcRatio": inner * imgRatio / sw }
    return { "width": inner, "height": inner / imgRatio, "srcRatio": (inner / imgRatio) / sh }
}
