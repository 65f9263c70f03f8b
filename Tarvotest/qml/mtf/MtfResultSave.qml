import "qrc:/resultModel"

MyResultSaveModel {
}
