// Block layouts of the colour and density editors.

// Fills MODEL with ROWS x COLS colour blocks in an area of W x H, block k
// (from 1, row by row) showing LIST[k - 1] as [R, G, B].
function layoutColours(model, list, rows, cols, w, h) {
    model.clear()
    if (rows <= 0 || cols <= 0)
        return
    var bh = (h - (rows - 1) * 5 - 10) / rows
    var bw = (w - (cols - 1) * 5 - 10) / cols
    for (var k = 0; k < rows * cols; ++k) {
        var r = Math.floor(k / cols), c = k % cols
        var v = k < list.length ? list[k] : ["0", "0", "0"]
        model.append({ "lMargin": c * (bw + 5), "tMargin": r * (bh + 5), "widthExt": bw, "heightExt": bh,
                       "blkNo": String(k + 1), "valR": String(v[0]), "valG": String(v[1]), "valB": String(v[2]) })
    }
}

// Fills MODEL with one row of COUNT density blocks in a strip of W x H,
// numbered from FIRST, block i showing LIST[i][0].
function layoutDensities(model, list, count, first, w, h) {
    model.clear()
    var bw = (w - (count - 1) * 5 - 10) / count
    for (var i = 0; i < count; ++i) {
        var v = i < list.length ? list[i][0] : "0"
        model.append({ "lMargin": i * (bw + 5), "tMargin": 0, "widthExt": bw, "heightExt": h,
                       "blkNo": String(first + i), "valDen": String(v) })
    }
}
