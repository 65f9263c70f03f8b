import QtQuick 2.12
import QtQuick.Controls 2.12
import MaterialUI.global 1.0
import "qrc:/resultModel"

// The corrected photograph and the TV-distortion text of a distortion run.
ResultModel {
    id: win

    property bool hasSaved: false

    title: qsTr("畸变类型展示")
    objectName: "distortResultType"

    Connections {
        target: Distort
        function onImgReadyCross(choice) {
            if (choice === 1)
                picture.reload()
        }
        function onTextReady(str, choice) {
            if (choice === 1)
                resultText.text = str
        }
    }

    ZoomImage {
        id: picture
        source: "image://DistortImage1/corrected"
    }

    ScrollView {
        width: 600
        height: 270
        TextArea {
            id: resultText
            objectName: "typeText"
            readOnly: true
            wrapMode: TextEdit.Wrap
            color: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor
        }
    }
}
