import "qrc:/model"

// The chromatic-aberration, grid-distortion and distortion windows of a
// dot-pattern result.
ModelBase {
    resultQml: ["qrc:/dotpatternresult/DotPattern_LCA.qml", "qrc:/dotpatternresult/DotPattern_GridDistortion.qml",
        "qrc:/dotpatternresult/DotPattern_Distortion.qml"]
}
