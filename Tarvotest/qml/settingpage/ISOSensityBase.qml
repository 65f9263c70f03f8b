import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// Illuminance, aperture and exposure of the setting (shown only).
Column {
    id: rows
    property var setting
    spacing: Global.margin

    Repeater {
        model: [
            { "label": qsTr("入射光(Lux)"), "key": "incidentLux", "top": 100000, "digits": 2 },
            { "label": qsTr("光圈"), "key": "aperture", "top": 100, "digits": 2 },
            { "label": qsTr("曝光"), "key": "shotTime", "top": 100, "digits": 3 }
        ]
        Row {
            spacing: Global.margin
            Label { width: 130; text: modelData.label; color: "black"; anchors.verticalCenter: parent.verticalCenter }
            TARVO_TextInput {
                objectName: "iso_" + modelData.key
                width: 80
                height: 20
                validator: DoubleValidator { bottom: 0; top: modelData.top }
                // Only shown: the values come from the setting and an edit here would be lost.
                benable: false
                text: rows.setting ? Number(rows.setting[modelData.key]).toFixed(modelData.digits) : ""
            }
        }
    }
}
