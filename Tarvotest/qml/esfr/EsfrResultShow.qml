import "qrc:/model"

// The TV-line, edge, grey-step and colour windows of an eSFR result.
ModelBase {
    resultQml: ["qrc:/esfrResult/EsfrTvlineResult.qml", "qrc:/esfrResult/EsfrSfrResult.qml",
        "qrc:/esfrResult/EsfrGrayStepResult.qml", "qrc:/esfrResult/EsfrReColorResult.qml"]
}
