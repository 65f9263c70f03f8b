import "qrc:/model"

// The OECF and dynamic-range windows of a grey-step result.
ModelBase {
    resultQml: ["qrc:/drResult/OecfResult.qml", "qrc:/drResult/DrFigure2.qml"]
}
