import "qrc:/model"

// The MTF window of a Siemens-star result.
ModelBase {
    resultQml: ["qrc:/siemensstarRes/SiemensStar_MTF.qml"]
}
