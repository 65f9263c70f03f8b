import QtQuick 2.12

// The ROI frame of a dot pattern.
Rectangle {
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(255, 0, 0, 0.5)
}
