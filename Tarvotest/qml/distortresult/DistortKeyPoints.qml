import QtQuick 2.12
import QtQuick.Controls 2.12
import MaterialUI.global 1.0
import "qrc:/resultModel"

// The key points of a distortion run drawn on the photograph, and the grid
// spacing.
ResultModel {
    id: win

    property bool hasSaved: false

    title: qsTr("畸变类型展示2")
    objectName: "distortKeyPoints"

    Connections {
        target: Distort
        function onImgReadyCross(choice) {
            if (choice === 2)
                picture.reload()
        }
        function onTextReady(str, choice) {
            if (choice === 2)
                resultText.text = str
        }
    }

    ZoomImage {
        id: picture
        source: "image://DistortImage2/keypoints"
    }

    ScrollView {
        width: 600
        height: 200
        TextArea {
            id: resultText
            objectName: "spacingText"
            readOnly: true
            wrapMode: TextEdit.Wrap
            color: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor
        }
    }
}
