import QtQuick 2.7
import QtQuick.Controls.Styles 1.4 as Styles

// A grey groove and a handle that shows the value with two decimals.
Styles.SliderStyle {
    handle: Rectangle {
        anchors.centerIn: parent
        color: control.pressed ? "white" : "lightgray"
        border.color: "gray"
        border.width: 2
        implicitWidth: 35
        implicitHeight: 20
        radius: 6

        Text {
            anchors.centerIn: parent
            text: control.value.toFixed(2)
            color: "red"
        }
    }

    groove: Rectangle {
        implicitHeight: 8
        color: "gray"
        radius: 8
    }
}
