import QtQuick 2.12

// Picture 1 of the grey row: normalised pixel level along the row.
Row {
    id: root
    property string picSrc: ""
    property alias image: img

    Item {
        width: 20
        height: 300
        Text {
            anchors.centerIn: parent
            rotation: -90
            font.bold: true
            color: "#808080"
            text: qsTr("Pixel Level / 255")
        }
    }
    Item {
        width: 440
        height: 300
        Image {
            id: img
            objectName: "fitImage1"
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            cache: false
            source: root.picSrc
        }
    }
}
