.pragma library
// The MTF units a result table offers, from the unit chosen in the settings
// (0 cycles/pixel, 1 per mm, 2 per inch, 3 LW/PH, 4 LP/PH) and the pixel
// size (0: not set, so no physical units).

function unitNames(spaceLen) {
    return spaceLen === 0 ? ["Cycle/Pixel", "LW/PH", "LP/PH"]
                          : ["Cycle/Pixel", "Cycle/mm", "Cycle/inch", "LW/PH", "LP/PH"]
}

// The entry of unitNames(spaceLen) that shows UNIT.
function entryOf(unit, spaceLen) {
    if (spaceLen !== 0)
        return Math.max(0, Math.min(4, unit))
    return unit === 3 ? 1 : (unit === 4 ? 2 : 0)
}

// The unit number of an entry text.
function unitOf(text) {
    var all = ["Cycle/Pixel", "Cycle/mm", "Cycle/inch", "LW/PH", "LP/PH"]
    var i = all.indexOf(text)
    return i < 0 ? 0 : i
}
