import QtQuick 2.12
import QtTest 1.1

// Every settings page, area and display block of the program compiles and,
// where it stands on its own, is created without an error.
Item {
    id: root
    width: 1200
    height: 900

    // Files created here; those showing a picture provider of the result
    // pages are compiled only (their providers come with those pages).
    readonly property var created: [
        "settingpage/SetAreaBase.qml", "settingpage/MoreSettingBase.qml", "settingpage/TimeShow.qml",
        "settingpage/ShowSetting.qml", "settingpage/GeometricSetting.qml", "settingpage/DensitySetting.qml",
        "settingpage/StdColorSetting.qml", "settingpage/ISOSensityBase.qml", "settingpage/SensityResultBase.qml",
        "settingpage/SfrPatchResultBase.qml", "settingpage/ColorReShowBase.qml", "settingpage/BtnControls.qml",
        "customset/CustomSetComp.qml", "gdcwbase/BaseSetWin.qml", "gdcwbase/EdgeRect.qml", "gdcwbase/NumberField.qml",
        "mtfset/SFRMoreSet.qml", "mtfset/SetOption.qml", "mtfset/SFRMtfTable.qml", "mtfset/EsfTableShow.qml",
        "mtfset/ExifData.qml", "mtfset/RoiInfo.qml", "esfrsetting/ESFRMoreSetting.qml",
        "esfrsetting/ESFRGeometricSet.qml", "esfrsetting/EsfrSetting.qml", "esfrsetting/EsfrGrayStepRight.qml",
        "esfrsetting/EsfrSfrRight.qml", "esfrsetting/EsfrTvlineRight.qml", "sfrplussetting/SFRplusMoreSet.qml",
        "sfrplussetting/SFRplusSetting.qml", "siemensstar/SiemensStarMoreSet.qml",
        "siemensstar/SiemensStarSetOption.qml", "siemensstar/SiemensStarSegmentMtf.qml",
        "tvlineset/TvlineMoreSetting.qml", "tvlineset/TvLineProperty.qml", "tvlineset/TvLineMetricShow.qml",
        "dynamicRange/DrMoreSet.qml", "dynamicRange/DrSetting.qml", "dynamicRange/ControlsSetting.qml",
        "dotpatternsetting/DotPatternMoreSet.qml", "dotpatternsetting/DotPatternDistortionResultShow.qml",
        "graychartset/GrayChartSet/GrayChartSet.qml", "colorset/ColorSet/ColorSet.qml",
        "whitebalanceset/WhiteBalanceSet/WhiteBalanceSet.qml", "distortset/DistortSet/DistortSet.qml",
        "distortset/DistortSet/CorrOnlyIntrface.qml", "commonSetArea/TableModel.qml", "commonSetArea/TableModel2.qml",
        "commonSetArea/ChartsModel.qml", "commonSetArea/ColorReTable.qml", "commonSetArea/SummaryImgRoiShow.qml",
        "commonSetArea/MaskModel.qml", "commonSetArea/ImageAndMaskModel.qml", "commonSetArea/MaskCompbase.qml"
    ]
    readonly property var compiled: ["mtfset/FitEdge.qml", "mtfset/RoiThumb.qml", "settingpage/SetPage2.qml"]

    TestCase {
        name: "PageFiles"
        when: windowShown

        function test_every_file_compiles_and_creates() {
            for (var i = 0; i < root.created.length; ++i) {
                var comp = Qt.createComponent("qrc:/" + root.created[i])
                compare(comp.status, Component.Ready, root.created[i] + ": " + comp.errorString())
                var obj = comp.createObject(root)
                verify(obj !== null, root.created[i])
                obj.destroy()
            }
            for (var j = 0; j < root.compiled.length; ++j) {
                var c = Qt.createComponent("qrc:/" + root.compiled[j])
                compare(c.status, Component.Ready, root.compiled[j] + ": " + c.errorString())
            }
        }
    }
}
