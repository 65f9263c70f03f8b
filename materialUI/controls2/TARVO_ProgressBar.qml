import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls
import QtQuick.Controls.Styles 1.4 as Styles

// The program's progress bar: a green bar with the percentage in the middle.
Controls.ProgressBar {
    id: bar

    minimumValue: 0
    maximumValue: 1
    value: 0
    width: 160
    height: 20

    style: Styles.ProgressBarStyle {
        id: barStyle

        background: Rectangle {
            border.width: 1
            border.color: control.hovered ? "green" : "gray"
            color: "lightgray"
            implicitWidth: 200
            implicitHeight: 20
        }

        progress: Item {
            Rectangle {
                objectName: "progressFill"
                x: 3
                y: 3
                width: currentProgress * (control.width - 6)
                height: control.height - 6
                color: "#208020"
            }
        }

        panel: Item {
            implicitWidth: 200
            implicitHeight: 20

            Loader {
                anchors.fill: parent
                sourceComponent: barStyle.background
            }

            Loader {
                anchors.fill: parent
                sourceComponent: barStyle.progress
            }

            Text {
                objectName: "percentText"
                anchors.centerIn: parent
                color: "blue"
                text: currentProgress * 100 + "%"
            }
        }
    }
}
