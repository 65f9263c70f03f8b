import "qrc:/model"

ModelBase {
}
