import QtQuick 2.12
import QtQuick.Controls 2.12

// A move or scale button of the adjust dialog inside a frame whose colour
// keeps cycling, so the operator finds the controls.
Rectangle {
    id: frame

    property int btnw1: 30
    property int btnh1: 30
    property string iconsrcimg: ""
    property string label: ""
    signal clickedMe()

    width: btnw1 + 10
    height: btnh1 + 10
    border.width: 1
    radius: 5
    color: "#a0a0a0"

    SequentialAnimation on color {
        loops: Animation.Infinite
        ColorAnimation { from: "#a0a0a0"; to: "#ffe36c"; duration: 2000 }
        ColorAnimation { from: "#ffe36c"; to: "#66c7fa"; duration: 2000 }
    }

    Button {
        id: button
        objectName: frame.objectName + "_button"
        anchors.centerIn: parent
        width: frame.btnw1
        height: frame.btnh1
        padding: 0
        text: frame.iconsrcimg === "" ? frame.label : ""
        icon.source: frame.iconsrcimg
        icon.color: "transparent"
        icon.width: frame.btnw1 - 4
        icon.height: frame.btnh1 - 4
        onClicked: frame.clickedMe()
    }
}
