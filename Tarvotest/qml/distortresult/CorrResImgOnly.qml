import QtQuick 2.12
import QtQuick.Dialogs 1.3
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"

// The corrected photograph of a correction-only run, with its save button.
ResultModel {
    id: win

    property int ctr: 3
    property bool hasSaved: false
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: qsTr("校正结果图:")
    objectName: "corrResImgOnly"

    Connections {
        target: Distort
        function onImgReadyCross(choice) {
            if (choice !== 1)
                return
            win.open()
            picture.reload()
        }
        function onSaveFailed(text) {
            saveState.text = text
        }
    }

    Text {
        objectName: "caption"
        color: win.textColor
        text: (win.ctr === 0 ? "Tan" : (win.ctr === 3 ? qsTr("3阶") : qsTr("5阶"))) + " " + qsTr("校正结果图:")
    }

    ZoomImage {
        id: picture
        source: "image://DistortImage1/corrected"
    }

    Row {
        spacing: Global.margin
        TARVO_Button {
            objectName: "saveButton"
            width: 100
            height: 24
            text: qsTr("保存结果")
            onClicked: folderDialog.open()
        }
        Text {
            id: saveState
            objectName: "saveState"
            color: win.textColor
        }
    }

    FileDialog {
        id: folderDialog
        selectFolder: true
        onAccepted: {
            if (Distort.saveResultPic(String(folderDialog.fileUrl), 1)) {
                win.hasSaved = true
                saveState.text = qsTr("保存结果") + ": OK"
            }
        }
    }
}
