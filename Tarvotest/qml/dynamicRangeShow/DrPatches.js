// Overlay rows of the grey-step analyser's patches, in displayed pixels
// relative to its main ROI (SCALE displayed pixels per picture pixel). The
// mask is already inset by the crop padding, so PADDING is not used; the
// caller empties the model first. MAINROI, when given, is the main ROI the
// patches lie in.
function createPatchesRect(model, padding, scale, mainRoi) {
    var patches = ColorPatches.patches
    var roi = mainRoi ? mainRoi : ColorPatches.roi
    if (!roi)
        return
    for (var i = 0; i < patches.length; ++i) {
        var p = patches[i]
        model.append({
            "topMargin": (p.y - roi.y) * scale,
            "leftMargin": (p.x - roi.x) * scale,
            "rectWidth": p.width * scale,
            "rectHeight": p.height * scale,
            "rectColor": "blue"
        })
    }
}
