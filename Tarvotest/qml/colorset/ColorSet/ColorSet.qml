import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/gdcwbase"
import "qrc:/graychartset/GrayChartSet"
import "ColorLayout.js" as Layout

// Settings of the colour chart: the reference colours, the grey-patch
// densities and the camera values.
BaseSetWin {
    id: page
    objectName: "colorSet"

    property int horblks: 6
    property int verblks: 4
    property int mar: 5
    property var clrmem: []
    property var denmem: []
    property string defnum: ""
    property int curType: 2
    property int curTypeD: 241
    property int iffile: -1
    property alias indiLux: luxField.text
    property alias aper: aperField.text
    property alias expo: expoField.text
    property int m_iCustomRows: 4
    property int m_iCustomCols: 6
    property bool m_bCustomColorChart: false

    signal setOk()
    signal setCancel()

    width: Math.round(Screen.desktopAvailableWidth * 4 / 5)
    height: Math.round(Screen.desktopAvailableHeight * 4 / 5)

    function request() {
        SetPageDtOffer.setBlkNums(4, 6)
        SetPageDtOffer.askForDefaultPara(5, 2)
        SetPageDtOffer.askForDefaultPara(5, 241)
    }

    function markColour(code) {
        var buttons = [defaultButton1, defaultButton2, lastButton, fileButton]
        for (var i = 0; i < buttons.length; ++i)
            buttons[i].isDefault = false
        if (code === 2)
            lastButton.isDefault = true
        else if (code === 0)
            defaultButton1.isDefault = true
        else if (code === 1)
            defaultButton2.isDefault = true
        else if (code === 3)
            fileButton.isDefault = true
    }

    function markDensity(code) {
        denLast.isDefault = code === 1
        denDefault.isDefault = code === 0
        denFile.isDefault = code === 3
    }

    function submitButtonCallBack() {
        var colours = []
        for (var i = 0; i < colorModel.count; ++i) {
            var b = colorModel.get(i)
            colours.push([b.valR, b.valG, b.valB])
        }
        clrmem = colours
        var densities = []
        for (var j = 0; j < densityModel.count; ++j)
            densities.push([densityModel.get(j).valDen])
        denmem = densities
        if (!m_bCustomColorChart)
            SetPageDtOffer.saveUsrParaClr(clrmem)
        SetPageDtOffer.saveUsrParaDenClr(denmem)
        SetPageDtOffer.setIndiLuxAperExpo(indiLux, aper, expo)
        if (typeof SrcRoiOffer !== "undefined")
            SrcRoiOffer.setBlkNum(Qt.size(6, 4))
        setOk()
    }

    ListModel { id: colorModel }
    ListModel { id: densityModel }

    Connections {
        target: SetPageDtOffer
        function onFillinDefaultParaClr(t_list, t_defnums, t_iffile, iCustomRows, iCustomCols) {
            page.m_iCustomRows = iCustomRows
            page.m_iCustomCols = iCustomCols
            page.m_bCustomColorChart = !(iCustomRows === 4 && iCustomCols === 6)
            page.clrmem = t_list
            page.defnum = t_defnums
            if (t_iffile === 2)
                page.iffile = t_iffile
            page.markColour(t_iffile)
            if (page.m_bCustomColorChart)
                Layout.layoutColours(colorModel, t_list, iCustomRows, iCustomCols, colorArea.width, colorArea.height)
            else
                Layout.layoutColours(colorModel, t_list, page.verblks, page.horblks, colorArea.width, colorArea.height)
        }
        function onFillinDefaultParaDen(t_list, t_iffile) {
            page.denmem = t_list
            page.markDensity(t_iffile)
            Layout.layoutDensities(densityModel, t_list, 6, 19, densityArea.width, densityArea.height)
        }
    }

    Column {
        id: column
        spacing: Global.margin

        Label { text: qsTr("各个色块参数"); font.pixelSize: 20; font.bold: true; color: "black" }
        Item {
            id: colorArea
            objectName: "colorArea"
            width: page.width * 0.7
            height: page.height * 0.7 * 0.75
            SigleColorBlock { model: colorModel }
        }
        Row {
            spacing: Global.margin
            TARVO_Button {
                id: lastButton; objectName: "lastButton"; property bool isDefault: false
                width: Math.max(90, captionWidth + 8); height: 24; border.width: isDefault ? 2 : 1; text: qsTr("上次参数")
                onClicked: { page.curType = 2; SetPageDtOffer.askForDefaultPara(5, 2) }
            }
            TARVO_Button {
                id: defaultButton1; objectName: "defaultButton1"; property bool isDefault: false
                width: Math.max(90, captionWidth + 8); height: 24; border.width: isDefault ? 2 : 1; text: qsTr("默认参数1")
                onClicked: { page.curType = 0; SetPageDtOffer.askForDefaultPara(5, 0) }
            }
            TARVO_Button {
                id: defaultButton2; objectName: "defaultButton2"; property bool isDefault: false
                width: Math.max(90, captionWidth + 8); height: 24; border.width: isDefault ? 2 : 1; text: qsTr("默认参数2")
                onClicked: { page.curType = 1; SetPageDtOffer.askForDefaultPara(5, 1) }
            }
            TARVO_Button {
                id: fileButton; objectName: "fileButton"; property bool isDefault: false
                width: Math.max(90, captionWidth + 8); height: 24; border.width: isDefault ? 2 : 1; text: qsTr("我有文件>")
                onClicked: { page.curType = 3; SetPageDtOffer.fileOpenDlg(null, 3) }
            }
        }
        Label { text: qsTr("灰块密度参数"); font.bold: true; color: "black" }
        Item {
            id: densityArea
            objectName: "densityArea"
            width: colorArea.width
            height: Math.max(30, colorArea.height / 10)
            SingleDensityBlock { model: densityModel }
        }
        Row {
            spacing: Global.margin
            TARVO_Button {
                id: denLast; objectName: "denLast"; property bool isDefault: false
                width: Math.max(90, captionWidth + 8); height: 24; border.width: isDefault ? 2 : 1; text: qsTr("上次参数")
                onClicked: { page.curTypeD = 241; SetPageDtOffer.askForDefaultPara(5, 241) }
            }
            TARVO_Button {
                id: denDefault; objectName: "denDefault"; property bool isDefault: false
                width: Math.max(90, captionWidth + 8); height: 24; border.width: isDefault ? 2 : 1; text: qsTr("默认参数")
                onClicked: { page.curTypeD = 240; SetPageDtOffer.askForDefaultPara(5, 240) }
            }
            TARVO_Button {
                id: denFile; objectName: "denFile"; property bool isDefault: false
                width: Math.max(90, captionWidth + 8); height: 24; border.width: isDefault ? 2 : 1; text: qsTr("我有文件>")
                onClicked: { page.curTypeD = 243; SetPageDtOffer.fileOpenDlg(null, 243) }
            }
        }
        Row {
            spacing: 2 * Global.margin
            NumberField { id: luxField; objectName: "indiLux"; label: qsTr("入射光强勒克斯:"); text: "240" }
            NumberField { id: aperField; objectName: "aper"; label: qsTr("相机孔径:"); labelWidth: 70; text: "8" }
            NumberField { id: expoField; objectName: "expo"; label: qsTr("相机曝光:"); labelWidth: 70; text: "0.8"; unit: "s" }
        }
    }

    onVisibleChanged: {
        if (visible)
            request()
    }
    Component.onCompleted: request()
}
