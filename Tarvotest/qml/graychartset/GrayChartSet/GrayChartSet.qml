import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/gdcwbase"

// Settings of the grey chart: camera values, the chart and its densities.
BaseSetWin {
    id: page
    objectName: "grayChartSet"

    property alias indiLux: luxField.text
    property alias aper: aperField.text
    property alias expo: expoField.text
    readonly property var thumbs: ["qrc:/thumbnail/GrayChartSet/Q13.jpg", "qrc:/thumbnail/GrayChartSet/RM1101.png",
                                   "qrc:/thumbnail/GrayChartSet/RM1102.png", "qrc:/thumbnail/GrayChartSet/RM1103.png",
                                   "qrc:/thumbnail/GrayChartSet/RM1104.png", "qrc:/thumbnail/GrayChartSet/RM1105.png"]

    signal setOk(var indiLux, var aper, var expo, var ifcalflare)
    signal setCancel()

    width: column.width
    height: column.height

    function submitButtonCallBack() {
        setOk(indiLux, aper, expo, flare.checked)
        if (typeof SrcRoiOffer !== "undefined")
            SrcRoiOffer.calFlare(flare.checked)
        SetPageDtOffer.setIndiLuxAperExpo(indiLux, aper, expo)
        SetPageDtOffer.saveUsrParaDenGry()
        page.close()
    }

    Connections {
        target: SetPageDtOffer
        function onFillinDefaultParaGray(lstindiLux, lstAper, lstExpo) {
            luxField.text = lstindiLux
            aperField.text = lstAper
            expoField.text = lstExpo
        }
    }

    Column {
        id: column
        spacing: Global.margin

        NumberField { id: luxField; objectName: "indiLux"; label: qsTr("入射光强勒克斯:") }
        NumberField { id: aperField; objectName: "aper"; label: qsTr("相机孔径:") }
        NumberField { id: expoField; objectName: "expo"; label: qsTr("相机曝光:"); unit: "s" }

        Rectangle {
            width: flareRow.width + 2 * Global.margin
            height: flareRow.height + 2 * Global.margin
            color: "transparent"
            border.color: "red"
            Row {
                id: flareRow
                x: Global.margin
                y: Global.margin
                spacing: Global.margin
                QC2.CheckBox {
                    id: flare
                    objectName: "flare"
                    text: qsTr("计算镜头眩光")
                    enabled: false
                    checked: false
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    font.underline: true
                    color: "black"
                    text: qsTr("注意：勾选此项需要满足实验条件,\n确保测试卡带有“黑洞”")
                }
            }
        }

        Rectangle {
            width: chartRow.width + 2 * Global.margin
            height: chartRow.height + 2 * Global.margin
            color: "transparent"
            border.color: page.rectCrCtr
            border.width: page.rectwth
            Row {
                id: chartRow
                x: Global.margin
                y: Global.margin
                spacing: 2 * Global.margin
                Image {
                    objectName: "chartThumb"
                    width: 100
                    height: 60
                    fillMode: Image.PreserveAspectFit
                    source: page.thumbs[chartList.currentIndex >= 0 ? chartList.currentIndex : 0]
                }
                QC2.ComboBox {
                    id: chartList
                    objectName: "chartList"
                    width: 150
                    height: 24
                    model: ["Q13(20)", "RM1101(2x9)", "RM1102(2x11)", "RM1103(2x13)", "RM1104(2x20)", "RM1105(2x10)"]
                    currentIndex: 1
                    onActivated: {
                        densitySource.currentIndex = 0
                        SetPageDtOffer.setDefDenGry(index)
                    }
                }
                QC2.ComboBox {
                    id: densitySource
                    objectName: "densitySource"
                    width: 180
                    height: 24
                    model: [qsTr("Default Density"), qsTr("Density File")]
                    currentIndex: 0
                    onActivated: {
                        if (index === 1) {
                            // "Density File" shows only once a file was read:
                            // a cancelled or refused import leaves the defaults.
                            currentIndex = 0
                            SetPageDtOffer.fileOpenDlg(null, 30 + chartList.currentIndex)
                        }
                    }
                    Connections {
                        target: SetPageDtOffer
                        function onFillinDefaultParaDen(lst, fromFile) {
                            densitySource.currentIndex = fromFile === 1 ? 1 : 0
                        }
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        SetPageDtOffer.askForDefaultPara(3)
        SetPageDtOffer.setDefDenGry(1)
    }
}
