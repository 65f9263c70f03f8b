import QtQuick 2.12
import "qrc:/mtfresult" as Result

// The rise and chromatic-aberration table of the result pages for an edge
// result handed over with updateTable(esfobj).
Result.EsfTableShow {
    function updateTable(esfobj) {
        page = esfobj
        if (esfobj)
            refresh()
        else
            values = []
    }
}
