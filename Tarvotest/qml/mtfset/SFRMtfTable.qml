import QtQuick 2.12
import "qrc:/commonSetArea"
import "qrc:/commonSetArea/TableUnits.js" as Units

// MTF30, MTF50, MTF30P, MTF50P and the Nyquist MTF per channel, in the unit
// the operator picks above the table.
TableModel {
    id: mtfTable

    property var mtfcurveObj
    property string unitText: unitModel && unitIndex >= 0 ? unitModel[unitIndex] : "Cycle/Pixel"

    cols: 5
    roles: ["metric", "red", "green", "blue", "gray"]
    titles: [unitText, "R", "G", "B", "Y"]
    colwidths: [100, 55, 55, 55, 55]

    function updateTable(mtfobj) {
        if (mtfobj)
            mtfcurveObj = mtfobj
        model.clear()
        if (!mtfcurveObj)
            return
        var rows = [["MTF30", mtfcurveObj.mtf30], ["MTF50", mtfcurveObj.mtf50], ["MTF30P", mtfcurveObj.mtf30P],
                    ["MTF50P", mtfcurveObj.mtf50P], ["NQMTF", mtfcurveObj.nqmtf]]
        for (var i = 0; i < rows.length; ++i) {
            var v = rows[i][1] || []
            model.append({ "metric": rows[i][0], "red": Number(v[0] || 0).toFixed(2), "green": Number(v[1] || 0).toFixed(2),
                           "blue": Number(v[2] || 0).toFixed(2), "gray": Number(v[3] || 0).toFixed(2) })
        }
    }

    onChoiceUnit: {
        unitText = curUnit
        if (mtfcurveObj)
            mtfcurveObj.unit = Units.unitOf(curUnit)
        createTable()
        updateTable()
    }
}
