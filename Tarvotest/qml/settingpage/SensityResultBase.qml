import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI 1.0
import MaterialUI.global 1.0

// Saturation-based and standard-output sensitivities.
Column {
    id: panel
    property real ssat: 0
    property real ssos: 0
    spacing: Global.margin
    Row {
        spacing: Global.margin
        Label { width: 180; color: "black"; text: qsTr("基于饱和的感光度(Ssat)"); anchors.verticalCenter: parent.verticalCenter }
        QC2.TextField { width: 100; enabled: false; text: panel.ssat.toFixed(2) }
    }
    Row {
        spacing: Global.margin
        Label { width: 180; color: "black"; text: qsTr("标准输出感光度(Ssos)"); anchors.verticalCenter: parent.verticalCenter }
        QC2.TextField { width: 100; enabled: false; text: panel.ssos.toFixed(2) }
    }
}
