import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/gdcwbase"

// Settings of the field-of-view charts: the smallest angle of an angle card,
// or the shooting distance (and, when asked, the largest scale values) of a
// scale card. Values that are not above 0 are refused beside their field.
BaseSetWin {
    id: page
    objectName: "fovSet"

    property bool ifInPara: false
    property int m_iFovType: 0

    width: Math.max(Math.round(Screen.desktopAvailableWidth / 5), row.width)
    height: Math.max(Math.round(Screen.desktopAvailableHeight / 5), row.height)

    function reset() {
        angleField.visible = false
        horField.visible = false
        verField.visible = false
        ifInPara = false
        clearNotes()
    }

    function clearNotes() {
        angleField.note = ""
        distField.note = ""
        horField.note = ""
        verField.note = ""
    }

    function setup() {
        reset()
        m_iFovType = SetPageDtOffer.getSignalIndex()
        if (m_iFovType === 0) {
            angleField.visible = true
            distField.visible = false
            calcButton.visible = false
            angleRadio.checked = true
        } else {
            distField.visible = true
            calcButton.visible = true
            scaleRadio.checked = true
        }
    }

    // True when TEXT is a number above 0; otherwise FIELD shows the refusal.
    function accept(field) {
        var v = Number(field.text)
        if (field.text.length > 0 && !isNaN(v) && v > 0)
            return true
        field.note = qsTr("输入参数有误")
        return false
    }

    function submitButtonCallBack() {
        clearNotes()
        SetPageDtOffer.setIfScaAng(angleField.visible)
        if (angleField.visible) {
            if (!accept(angleField))
                return false
            SetPageDtOffer.setMinAngFov(Number(angleField.text))
            return true
        }
        if (!accept(distField))
            return false
        SetPageDtOffer.setCCDistFov(Number(distField.text))
        if (ifInPara) {
            var okH = accept(horField)
            var okV = accept(verField)
            if (!okH || !okV)
                return false
            SetPageDtOffer.setMaxScaXYFov(Number(horField.text), Number(verField.text))
        }
        SetPageDtOffer.setIfExternPara(ifInPara)
        return true
    }

    Row {
        id: row
        spacing: 3 * Global.margin
        Column {
            id: fields
            // The fields line up behind the widest of their labels.
            readonly property int labelWidth: Math.ceil(Math.max(80, angleField.labelImplicitWidth, distField.labelImplicitWidth,
                                                                 horField.labelImplicitWidth, verField.labelImplicitWidth))
            spacing: Global.margin
            NumberField { id: angleField; objectName: "minAngle"; label: qsTr("最小角度："); text: "20"; unit: qsTr("度"); labelWidth: fields.labelWidth }
            NumberField { id: distField; objectName: "distance"; label: qsTr("拍摄距离："); unit: "mm"; labelWidth: fields.labelWidth }
            NumberField { id: horField; objectName: "horizontal"; label: qsTr("水平刻度："); unit: "mm"; labelWidth: fields.labelWidth }
            NumberField { id: verField; objectName: "vertical"; label: qsTr("竖直刻度："); unit: "mm"; labelWidth: fields.labelWidth }
        }
        Column {
            spacing: Global.margin
            QC2.GroupBox {
                title: qsTr("卡类型")
                Column {
                    QC2.RadioButton {
                        id: scaleRadio
                        objectName: "scaleRadio"
                        text: qsTr("刻度")
                        enabled: false
                        QC2.ToolTip.visible: hovered
                        QC2.ToolTip.text: qsTr("标有尺子刻度型的视场角测试卡，请选择此")
                    }
                    QC2.RadioButton {
                        id: angleRadio
                        objectName: "angleRadio"
                        text: qsTr("角度")
                        enabled: false
                        QC2.ToolTip.visible: hovered
                        QC2.ToolTip.text: qsTr("标有角度型的视场角测试卡，请选择此")
                    }
                }
            }
            TARVO_Button {
                id: calcButton
                objectName: "calcButton"
                width: Math.max(130, captionWidth + 8)
                height: 24
                text: qsTr("输入参数计算...")
                onClicked: {
                    page.ifInPara = true
                    horField.visible = true
                    verField.visible = true
                }
            }
        }
    }

    onVisibleChanged: {
        if (!visible)
            reset()
    }
    Component.onCompleted: setup()
}
