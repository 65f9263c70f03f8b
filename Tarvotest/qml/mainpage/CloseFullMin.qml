import QtQuick 2.12
import MaterialUI.global 1.0

// Minimise, full screen and close buttons of the frameless main window.
Item {
    id: buttons

    signal minSignal()
    signal fullSignal()
    signal closeSignal()

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3 * Global.margin

        Image {
            objectName: "minButton"
            source: "qrc:/pic_03.png"
            MouseArea { anchors.fill: parent; onClicked: buttons.minSignal() }
        }
        Image {
            objectName: "fullButton"
            source: "qrc:/pic_05.png"
            MouseArea { anchors.fill: parent; onClicked: buttons.fullSignal() }
        }
        Image {
            objectName: "closeButton"
            source: "qrc:/pic_07.png"
            MouseArea { anchors.fill: parent; onClicked: buttons.closeSignal() }
        }
    }
}
