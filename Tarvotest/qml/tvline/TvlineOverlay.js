.pragma library
// Lines of the TV-line mask after a result, in displayed pixels: the wedge's
// start (wsl), its end (wel) and the limit (lmt), from crop pixels times
// RATIO; the limit is then placed by the reading RESULT over the wedge's
// displayed length. A wedge without length keeps the limit where it was.
function overlayLines(wsl, lmt, wel, result, ratio) {
    var s = wsl * ratio
    var l = lmt * ratio
    var e = wel * ratio
    var width = e - s
    if (width !== 0 && isFinite(width)) {
        var f = Number(result) / width
        if (isFinite(f))
            l = (l - s) * f + s
    }
    return { "wsl": s, "lmt": l, "wel": e }
}
