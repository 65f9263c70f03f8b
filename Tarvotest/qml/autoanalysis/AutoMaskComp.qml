import "qrc:/dynamicRangeShow"

// The patch mask of the automatic pages: hidden until the page has located
// its chart.
DRRoiMaskComp {
    bVisible: false
}
