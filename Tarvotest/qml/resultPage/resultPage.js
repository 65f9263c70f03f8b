// Chart and picture helpers of the result pages.
.import QtCharts 2.3 as Charts

var seriesColours = ["red", "green", "blue", "white", "yellow"]

// A series on CHARTVIEW: scatter when TYPE is 1, a line otherwise.
function addSeries(chartView, type, name, axisX, axisY) {
    var kind = type === 1 ? Charts.ChartView.SeriesTypeScatter : Charts.ChartView.SeriesTypeLine
    return chartView.createSeries(kind, name, axisX, axisY)
}

// Draws one line series per name: POINTS a list of point lists, NAMES one
// name per list, RANGES x min, x max, y min, y max. A range of other than
// four values changes nothing; names and point lists of different lengths
// set the axes and draw nothing. Points whose x or y is not a number are
// left out.
function createSeries(view, axisX, axisY, points, names, ranges) {
    if (!ranges || ranges.length !== 4)
        return
    axisX.min = ranges[0]
    axisX.max = ranges[1]
    axisY.min = ranges[2]
    axisY.max = ranges[3]
    if (!names || !points || names.length !== points.length)
        return
    view.removeAllSeries()
    for (var i = 0; i < names.length; ++i) {
        var series = view.createSeries(Charts.ChartView.SeriesTypeLine, names[i], axisX, axisY)
        series.useOpenGL = true
        if (i < seriesColours.length)
            series.color = seriesColours[i]
        var list = points[i]
        for (var k = 0; k < list.length; ++k) {
            var p = list[k]
            if (isNaN(p.x) || isNaN(p.y))
                continue
            series.append(p.x, p.y)
        }
    }
}

// Makes an "image://" source load again after its provider changed.
function updateImg(image, imgSrc) {
    image.source = ""
    image.source = imgSrc
}
