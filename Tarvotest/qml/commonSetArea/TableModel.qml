import QtQuick 2.12
import QtQuick.Controls 1.4 as QC1
import QtQuick.Controls 2.12 as QC2
import com.FreqUnits 1.0

// A table whose first column follows the MTF unit chosen in the settings,
// with the unit list above it.
Column {
    id: tableModel

    property var model: ListModel {}
    property int cols: 0
    property var roles: []
    property var titles: []
    property var colwidths: []
    property alias table: view
    property var setting
    property var m_varPageData
    property int m_iUnitChoice: 0
    readonly property real spaceLen: setting ? setting.spaceLen : 0
    readonly property alias unitModel: unitList.model
    readonly property alias unitIndex: unitList.currentIndex

    signal choiceUnit(int index, var curUnit)

    // Columns are made once the view exists, then on every change of cols.
    property bool __ready: false

    function createTable() {
        if (!__ready)
            return
        while (view.columnCount > 0)
            view.removeColumn(0)
        for (var i = 0; i < cols; ++i) {
            // Made outside the view, then added: a column made inside it
            // would join it twice.
            view.addColumn(columnComp.createObject(tableModel, { "role": roles[i] || "", "title": titles[i] || "",
                                                                 "width": colwidths[i] || 80 }))
        }
    }

    function tableWidth() {
        if (colwidths.length !== cols)
            return view.implicitWidth
        var w = 30
        for (var i = 0; i < cols; ++i)
            w += colwidths[i]
        return w
    }

    // Takes the unit chosen in the settings.
    function refreshUnits() {
        m_iUnitChoice = SetPageDtOffer.GetPageData([])
        unitList.model = FreqUnits.offeredNames(spaceLen)
        unitList.currentIndex = FreqUnits.entryOf(m_iUnitChoice, spaceLen)
    }

    onColsChanged: createTable()
    onSpaceLenChanged: refreshUnits()
    Component.onCompleted: refreshUnits()

    Component { id: columnComp; QC1.TableViewColumn {} }

    QC2.ComboBox {
        id: unitList
        objectName: "unitList"
        width: tableModel.tableWidth()
        height: 20
        onActivated: tableModel.choiceUnit(index, textAt(index))
    }

    QC1.TableView {
        id: view
        objectName: "table"
        width: tableModel.tableWidth()
        height: (view.rowCount + 1) * 20
        model: tableModel.model
        // The view takes the columns it holds at its completion: ours come after.
        Component.onCompleted: {
            tableModel.__ready = true
            tableModel.createTable()
        }
    }
}
