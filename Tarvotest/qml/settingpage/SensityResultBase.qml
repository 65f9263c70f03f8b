import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The two ISO sensitivities of a result, read-only, two decimals; a speed
// that was not computed (-1) shows as "-".
Column {
    id: base

    property real ssat: 0
    property real ssos: 0
    property var setting
    // Both labels as wide as the longer one needs (at least 160).
    readonly property real labelWidth: Math.max(160, ssatLabel.implicitWidth, ssosLabel.implicitWidth)
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    spacing: Global.margin

    Row {
        spacing: Global.margin
        Label { id: ssatLabel; width: base.labelWidth; text: qsTr("基于饱和的感光度(Ssat)"); color: base.textColor }
        TARVO_TextInput { objectName: "ssatField"; width: 80; height: 20; benable: false; text: base.ssat > 0 ? Number(base.ssat).toFixed(2) : "-" }
    }
    Row {
        spacing: Global.margin
        Label { id: ssosLabel; width: base.labelWidth; text: qsTr("标准输出感光度(Ssos)"); color: base.textColor }
        TARVO_TextInput { objectName: "ssosField"; width: 80; height: 20; benable: false; text: base.ssos > 0 ? Number(base.ssos).toFixed(2) : "-" }
    }
}
