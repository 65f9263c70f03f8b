import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/element"

// The two fit pictures of a colour chart's grey row.
AppWindow {
    id: win

    property alias chit: grid
    property bool hasSaved: false
    property var parentDlg
    property string imgSrc: "image://GrychrtImg1"

    title: "GREY ROW"
    objectName: "grayResLayout22"

    Grid {
        id: grid
        objectName: "fitGrid"
        columns: 2
        columnSpacing: Global.margin
        rowSpacing: 2 * Global.margin
        padding: Global.margin

        Item {
            width: 460; height: 300
            NormPiLeFstSnd { id: pic1; objectName: "fitPicture1" }
        }
        Item {
            width: 320; height: 270
            LogNPLFstSnd { id: pic2; objectName: "fitPicture2"; width: 320; height: 270 }
        }
    }

    Connections {
        target: GrychrtRes
        function onImgReady(idx) {
            if (idx === 1) {
                pic1.picSrc = ""
                pic1.picSrc = win.imgSrc
            } else if (idx === 2) {
                pic2.picSrc = ""
                pic2.picSrc = win.imgSrc
            }
        }
    }
}
