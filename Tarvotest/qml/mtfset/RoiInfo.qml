import "qrc:/mtfresult" as Result

// Picture size, ROI size and edge angle, as the result pages show them.
Result.RoiInfo {}
