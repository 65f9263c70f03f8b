import "qrc:/model"

// The result windows of one ROI of a custom chart, by the ROI's kind: TV
// lines, slanted edge (MTF and ESF), grey steps (dynamic range and OECF),
// Siemens star (MTF).
ModelBase {
    resultQml: ["qrc:/tvlineresult/Tvline_MTF.qml", "qrc:/mtfresult/MtfShow.qml", "qrc:/mtfresult/EsfShow.qml",
        "qrc:/drResult/DrFigure2.qml", "qrc:/drResult/OecfResult.qml", "qrc:/siemensstarRes/SiemensStar_MTF.qml"]
}
