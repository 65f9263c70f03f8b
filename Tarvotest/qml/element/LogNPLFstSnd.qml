import QtQuick 2.12

// Picture 2 of the grey row: log normalised level over log exposure.
Item {
    id: root
    property string picSrc: ""
    property alias image: img

    Row {
        Item {
            width: 20
            height: root.height - 20
            Text {
                anchors.centerIn: parent
                rotation: -90
                font.bold: true
                color: "#404040"
                text: qsTr("Log(Pixel Level / 255)")
            }
        }
        Item {
            width: 300
            height: root.height - 20
            Image {
                id: img
                objectName: "fitImage2"
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                cache: false
                source: root.picSrc
            }
        }
    }
    Text {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        font.bold: true
        color: "#404040"
        text: qsTr("Log Exposure ( -Target density )")
    }
}
