import "qrc:/model"

// The ESF and MTF windows of a slanted-edge result.
ModelBase {
    resultQml: ["qrc:/mtfresult/EsfShow.qml", "qrc:/mtfresult/MtfShow.qml"]
}
