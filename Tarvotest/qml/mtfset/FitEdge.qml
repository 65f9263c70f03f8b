import "qrc:/mtfresult" as Result

// The fitted-edge picture of the result pages.
Result.FitEdge {}
