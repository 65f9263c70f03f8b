import QtQuick 2.12

// The ROI frame of a slanted edge with a cross in its centre.
Rectangle {
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(255, 0, 0, 0.5)

    Image {
        anchors.centerIn: parent
        source: "qrc:/cross.png"
    }
}
