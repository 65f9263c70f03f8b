import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The look image of a manual colour-chart capture: the photograph with the
// patches in their reference colours, the exposure error, the grey row's
// white-balance errors and the exaggerated grey row.
AppWindow {
    id: win

    property var parentDlg
    property int winw: 650
    property int winh: 720
    property int picw: 540
    property int pich: 360
    property string imgSrc: "image://WhBaImg1"
    property alias chit: content
    property bool hasSaved: false

    title: "WHITE BALANCE"
    objectName: "whiteBalanceLkIm"

    Item {
        id: content
        objectName: "lookContent"
        width: win.winw
        height: column.height + 4 * Global.margin

        Column {
            id: column
            y: 2 * Global.margin
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Global.margin

            Image {
                id: image1
                objectName: "lookImage1"
                width: win.picw
                height: win.pich
                fillMode: Image.PreserveAspectFit
                cache: false
            }
            Text { id: line1; objectName: "lookLine1"; anchors.horizontalCenter: parent.horizontalCenter }
            Text { id: line2; objectName: "lookLine2"; anchors.horizontalCenter: parent.horizontalCenter }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4 * Global.margin
                Text { id: title1; text: "White Bal Error:"; font.bold: true; font.pixelSize: line1.font.pixelSize * 1.2 }
                Text { text: qsTr("△C[HSV Saturation (S)]"); font.bold: true; font.pixelSize: title1.font.pixelSize; color: Qt.rgba(180 / 255, 60 / 255, 60 / 255, 1) }
                Text { id: kelvinTitle; text: qsTr("Degrees K [Mireds]"); font.bold: true; font.pixelSize: title1.font.pixelSize; color: Qt.rgba(0, 0, 180 / 255, 1) }
            }
            Text { id: line3; objectName: "lookLine3"; anchors.horizontalCenter: parent.horizontalCenter; color: Qt.rgba(180 / 255, 60 / 255, 60 / 255, 1) }
            Text { id: line4; objectName: "lookLine4"; anchors.horizontalCenter: parent.horizontalCenter; color: Qt.rgba(0, 0, 180 / 255, 1) }
            Text { text: qsTr("Exaggerated White Balance error"); anchors.horizontalCenter: parent.horizontalCenter; font.pixelSize: kelvinTitle.font.pixelSize; color: Qt.rgba(100 / 255, 100 / 255, 100 / 255, 1) }
            Image {
                id: image2
                objectName: "lookImage2"
                width: win.picw
                height: win.pich * 7 / 24
                fillMode: Image.PreserveAspectFit
                cache: false
            }
        }
    }

    Connections {
        target: WhiteBalLkIm
        function onImgReady(i) {
            var img = i === 1 ? image1 : image2
            img.source = ""
            img.source = win.imgSrc
            console.log("wblkim1")
        }
        function onTxtReady1(t_str, i) {
            if (i === 0)
                line1.text = t_str
            else if (i === 1)
                line2.text = t_str
            else if (i === 3)
                line3.text = t_str
            else if (i === 4)
                line4.text = t_str
        }
    }
}
