import "qrc:/model"

// The edge, summary, grey-step, colour and uniformity windows of an SFRplus
// result.
ModelBase {
    resultQml: ["qrc:/sfrplusresult/SFRplus_sfrShow.qml", "qrc:/sfrplusresult/SFRplus_summary.qml",
        "qrc:/sfrplusresult/SFRplus_DynamicRange.qml", "qrc:/sfrplusresult/SFRplus_ColorReduction.qml",
        "qrc:/sfrplusresult/SFRplus_Uniform.qml"]
}
