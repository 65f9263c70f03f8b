import "qrc:/customset"

// The measurement of one ROI of the custom chart, opened from the analysis
// page; reSample is declared for the page's dialog protocol.
CustomPage {
    property var vantor: RoiLists

    signal reSample()
}
