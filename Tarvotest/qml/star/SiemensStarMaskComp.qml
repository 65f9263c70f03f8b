import "qrc:/dynamicRangeShow"

// The Siemens-star chart's patches over the ROI; an arrow moves its patch.
DRRoiMaskComp {
    vantor: siemensVantor
    onFineRoi: siemensVantor.moveRoi(index, dir)
}
