import QtQuick 2.12
import MaterialUI 1.0

// A column with the one start button.
Column {
    id: controls

    signal clickOk()

    TARVO_Button {
        width: 150
        height: 30
        text: qsTr("开始分析")
        onClicked: controls.clickOk()
    }
}
