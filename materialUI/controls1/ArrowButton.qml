import QtQuick 2.7
import Tarvo 1.0
import "../core"

// A raised square button surface; dir names the arrow it stands for.
FocusScope {
    id: button

    property int elevation: 0
    property int dir: 0 // 0 left, 1 right, 2 up, 3 down

    implicitWidth: background.implicitWidth
    implicitHeight: background.implicitHeight

    View {
        id: background
        anchors.fill: parent
        implicitHeight: 36 * Units.dp
        radius: 2 * Units.dp
        elevation: button.elevation

        Canvas {
            anchors.fill: parent
        }
    }
}
