import QtQuick 2.12
import QtQuick.Controls 1.4

// The table of a custom chart's ROIs: position, measurement kind and
// whether its last measurement succeeded. The using page fills the model.
Item {
    id: area

    property alias roiModel: table.model
    property alias table: table

    signal clickedRow(var row)
    signal leftClicked(var row)

    TableView {
        id: table
        objectName: "roiTable"
        anchors.fill: parent

        TableViewColumn {
            title: qsTr("ROI  List")
            role: "rois"
            width: 150
        }
        TableViewColumn {
            title: qsTr("Type")
            role: "modelType"
            width: 100
        }
        TableViewColumn {
            title: qsTr("Status")
            role: "status"
            width: 50
        }

        onDoubleClicked: area.clickedRow(row)
        onClicked: area.leftClicked(row)
    }
}
