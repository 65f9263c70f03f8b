import "qrc:/resultModel"

// The save window of the custom chart's results.
MyResultSaveModel {
}
