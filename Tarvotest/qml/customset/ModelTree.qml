import QtQuick 2.12
import QtQuick.Controls 1.4

// The measurement tree of the custom chart ("treeModel"): a click on a
// model raises choiceModel(family row, model row); a click on a family
// raises nothing.
TreeView {
    id: tree
    objectName: "modelTree"

    signal choiceModel(int type, int model)

    model: treeModel

    TableViewColumn {
        title: qsTr("model list")
        role: "TarvoModel"
        width: 200
    }

    itemDelegate: Text {
        color: styleData.textColor
        elide: styleData.elideMode
        text: styleData.value !== undefined ? styleData.value : ""
    }

    onClicked: {
        var family = index.parent.row
        if (family >= 0)
            tree.choiceModel(family, index.row)
    }
}
