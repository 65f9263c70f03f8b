import QtQuick 2.12
import "qrc:/mtfresult" as Result

// The MTF figure table of the result pages for a curve object handed over
// with updateTable(mtfobj); a unit chosen here is the curve object's unit,
// and the table follows it.
Result.SFRMtfTable {
    id: table

    property var mtfcurveObj

    function updateTable(mtfobj) {
        if (mtfobj)
            mtfcurveObj = mtfobj
        refresh()
    }

    page: mtfcurveObj

    Connections {
        target: table.mtfcurveObj ? table.mtfcurveObj : null
        ignoreUnknownSignals: true
        function onUnitChanged() { table.refresh() }
    }
}
