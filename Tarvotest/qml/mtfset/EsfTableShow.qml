import QtQuick 2.12
import "qrc:/commonSetArea"

// Rise distance and chromatic-aberration figures of an edge.
TableModel2 {
    cols: 2
    roles: ["metric", "values"]
    titles: ["metric", "values"]
    colwidths: [100, 100]

    function updateTable(esfobj) {
        model.clear()
        if (!esfobj)
            return
        var rows = [["10%~90% rise", "rise"], ["CA(area)", "lcaArea"], ["CA(area) precent", "lcaAreaPrecent"],
                    ["CA(crossing)", "lcaCr"], ["CA(crossing) precent", "lcaCrPre"], ["R-G", "rgCrShift"],
                    ["B-G", "bgCrShift"], ["R-G precent", "rgCrShiftPre"], ["B-G precent", "bgCrShiftPre"],
                    ["R-G x-shift", "rgXShift"], ["B-G x-shift", "bgXShift"]]
        for (var i = 0; i < rows.length; ++i)
            model.append({ "metric": rows[i][0], "values": Number(esfobj[rows[i][1]] || 0).toFixed(2) })
    }
}
