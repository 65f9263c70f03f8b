import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI 1.0
import MaterialUI.global 1.0

// Wedge type and direction of a TV-line measurement, with its result.
Column {
    id: area

    property var setting
    property string result: ""
    readonly property var wedgeTypes: [5, 7, 9, 11]

    spacing: Global.margin

    // The lists show the attached setting as it stands: what they show is
    // what will be measured. Attaching a setting never changes it.
    function showSetting() {
        if (!setting) {
            typeList.currentIndex = 0
            dirList.currentIndex = 0
            return
        }
        typeList.currentIndex = wedgeTypes.indexOf(setting.type)
        var d = setting.dir
        dirList.currentIndex = (d >= 0 && d < 8) ? d : -1
    }

    // Both lists as wide as their longest entry needs in the current
    // language (at least 120), so that no direction is cut.
    FontMetrics {
        id: listFont
        font: dirList.font
    }
    readonly property int listWidth: {
        var widest = 0
        var entries = dirList.model
        for (var i = 0; i < entries.length; ++i)
            widest = Math.max(widest, listFont.advanceWidth(entries[i]))
        var content = dirList.contentItem
        var inner = content ? content.leftPadding + content.rightPadding : 0
        return Math.max(120, Math.ceil(widest + inner + dirList.leftPadding + dirList.rightPadding) + 2)
    }

    onSettingChanged: showSetting()
    Component.onCompleted: showSetting()

    Row {
        spacing: Global.margin
        Column {
            spacing: Global.margin
            Row {
                spacing: Global.margin
                Label { id: typeLabel; text: qsTr("楔形线类型"); color: "black"; width: Math.max(80, typeLabel.implicitWidth, dirLabel.implicitWidth); anchors.verticalCenter: parent.verticalCenter }
                QC2.ComboBox {
                    id: typeList
                    objectName: "wedgeType"
                    width: area.listWidth
                    height: 24
                    model: ["5", "7", "9", "11"]
                    onActivated: {
                        if (area.setting)
                            area.setting.type = area.wedgeTypes[index]
                    }
                }
            }
            Row {
                spacing: Global.margin
                Label { id: dirLabel; text: qsTr("楔形线方向"); color: "black"; width: Math.max(80, typeLabel.implicitWidth, dirLabel.implicitWidth); anchors.verticalCenter: parent.verticalCenter }
                QC2.ComboBox {
                    id: dirList
                    objectName: "wedgeDir"
                    width: area.listWidth
                    height: 24
                    model: [qsTr("垂直上"), qsTr("垂直下"), qsTr("水平左"), qsTr("水平右"), qsTr("左上45度"), qsTr("左下45度"),
                            qsTr("右上45度"), qsTr("右下45度")]
                    onActivated: {
                        if (area.setting)
                            area.setting.dir = index
                    }
                }
            }
        }
        Column {
            visible: Profile.type !== 8
            Label { text: qsTr("结果:"); color: "black" }
            Rectangle {
                width: 130
                height: 130
                border.color: "#808080"
                Text {
                    objectName: "tvlineResult"
                    anchors.centerIn: parent
                    text: area.result
                    font.bold: true
                    font.pointSize: 24
                    color: "green"
                }
            }
        }
    }

    Label {
        width: 400
        wrapMode: Text.WordWrap
        color: "black"
        text: qsTr("注： 请正确选择楔形线类型和方向！ 如果图像噪声过大，将不能正确的进行测量，请选择其他楔形线再次尝试！")
    }
}
