import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls
import Tarvo 1.0
import MaterialUI.global 1.0
import "../core"
import "../style"

// A check box with a round ripple around its box.
Controls.CheckBox {
    id: checkBox

    property color color: darkBackground ? Theme.dark.accentColor : Theme.light.accentColor
    property bool darkBackground: false

    style: CheckBoxStyle {}

    Ink {
        id: inkArea
        objectName: "ink"
        width: 18 * Units.dp
        height: 18 * Units.dp
        x: 4 * Units.dp
        anchors.verticalCenter: parent.verticalCenter
        circular: true
        centered: true
        enabled: checkBox.enabled
        color: checkBox.checked ? Theme.alpha(checkBox.color, 0.20)
                                : checkBox.darkBackground ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.1)

        onClicked: {
            checkBox.checked = !checkBox.checked
            checkBox.clicked()
        }
    }
}
