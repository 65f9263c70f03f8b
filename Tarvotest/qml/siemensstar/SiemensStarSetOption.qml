import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/settingpage"

// Segments and radii of the Siemens-star measurement. Attaching a setting
// writes nothing; only the operator's choice does.
SetAreaBase {
    id: area
    title: qsTr("设置")

    Row {
        spacing: Global.margin
        Label { text: "calc  segments"; color: "black"; width: Math.max(100, implicitWidth); anchors.verticalCenter: parent.verticalCenter }
        QC2.ComboBox {
            objectName: "segments"
            width: 100
            height: 24
            model: ["8", "16", "24"]
            currentIndex: 0
            onActivated: {
                if (area.setting)
                    area.setting.nSegment = parseInt(textAt(index))
            }
        }
    }
    Row {
        spacing: Global.margin
        Label { text: "calc radius"; color: "black"; width: Math.max(100, implicitWidth); anchors.verticalCenter: parent.verticalCenter }
        QC2.ComboBox {
            objectName: "radius"
            width: 100
            height: 24
            model: ["32", "64"]
            currentIndex: 1
            onActivated: {
                if (area.setting)
                    area.setting.nRadius = parseInt(textAt(index))
            }
        }
    }
}
