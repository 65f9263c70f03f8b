import QtQuick 2.12
import "qrc:/dynamicRange"

// The start panel of the automatic SFRplus page.
ControlsSetting {
    signal goToAnalysis()
    onDoAnalysis: goToAnalysis()
}
