import QtQuick 2.12
import QtQuick.Controls 1.4 as QC1

// A plain table: columns only when titles, roles and widths agree in count.
Column {
    id: tableModel

    property var model: ListModel {}
    property int cols: 0
    property var roles: []
    property var titles: []
    property var colwidths: []
    property alias table: view
    property real tableWdith: 0
    property string strText: "Hello"

    objectName: "TextExtend"

    function setTextString(msg) {
        strText = msg
    }

    // Columns are made once the view exists, then on every change of cols.
    property bool __ready: false

    function createTable() {
        if (!__ready)
            return
        if (cols !== titles.length || cols !== roles.length || cols !== colwidths.length)
            return
        while (view.columnCount > 0)
            view.removeColumn(0)
        var w = 0
        for (var i = 0; i < cols; ++i) {
            view.addColumn(columnComp.createObject(tableModel, { "role": roles[i], "title": titles[i],
                                                                 "width": colwidths[i] }))
            w += colwidths[i]
        }
        tableWdith = w
    }

    onColsChanged: createTable()

    Component { id: columnComp; QC1.TableViewColumn {} }

    QC1.TableView {
        id: view
        objectName: "table"
        width: tableModel.tableWdith + 30
        height: (view.rowCount + 1) * 20
        model: tableModel.model
        // The view takes the columns it holds at its completion: ours come after.
        Component.onCompleted: {
            tableModel.__ready = true
            tableModel.createTable()
        }
    }
}
