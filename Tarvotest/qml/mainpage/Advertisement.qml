import QtQuick 2.12
import QtQuick.Window 2.12
import com.Advertisement 1.0
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/common.js" as JS

// The start-up picture show: the pictures of the folder "advertise" slide
// past for ten seconds, then the window closes. A click on the pictures
// pauses or resumes the countdown.
AppWindow {
    id: show
    objectName: "advertisement"

    property var pictures: []
    readonly property int pictureCount: pictures.length
    property int index: -1
    property int countdown: 10
    readonly property int nextIndex: pictures.length === 0 ? 0 : (index + 1 >= pictures.length ? 0 : index + 1)
    property var front: picA
    property var back: picB
    readonly property alias running: ticker.running

    bFixed: true
    flags: Qt.Window | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2

    function play() {
        index = index + 1
        if (pictures.length >= 2) {
            front.source = JS.fileUrl(pictures[index])
            back.source = JS.fileUrl(pictures[nextIndex])
        }
        countLabel.text = countdown + " 秒"
        ticker.start()
    }

    function stop() {
        ticker.stop()
        show.close()
    }

    function scroll() {
        countdown = countdown - 1
        countLabel.text = countdown + " 秒"
        if (countdown > 0) {
            if (index >= 0 && index < pictures.length)
                console.log(pictures[index])
            back.source = JS.fileUrl(pictures[nextIndex])
            back.x = front.width
            slideOut.target = front
            slideOut.from = 0
            slideOut.to = -front.width
            slideIn.target = back
            slideIn.from = front.width
            slideIn.to = 0
            slideOut.restart()
            slideIn.restart()
            var t = front
            front = back
            back = t
            index = nextIndex
        } else {
            ticker.stop()
            show.close()
        }
    }

    AdvertisementObj { id: source }

    Timer {
        id: ticker
        interval: 1000
        repeat: true
        onTriggered: {
            show.scroll()
            show.x = (Screen.desktopAvailableWidth - show.width) / 2
            show.y = (Screen.desktopAvailableHeight - show.height) / 2
        }
    }

    NumberAnimation { id: slideOut; property: "x"; duration: 300 }
    NumberAnimation { id: slideIn; property: "x"; duration: 300 }

    Rectangle {
        id: stage
        objectName: "stage"
        clip: true
        width: Math.max(picA.width, picB.width, 320)
        height: Math.max(picA.height, picB.height, 200)
        color: "black"

        Image { id: picA; objectName: "picA"; x: 0; cache: false; anchors.verticalCenter: parent.verticalCenter }
        Image { id: picB; objectName: "picB"; x: picA.width; cache: false; anchors.verticalCenter: parent.verticalCenter }

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (ticker.running)
                    ticker.stop()
                else
                    ticker.start()
            }
        }

        Row {
            anchors { top: parent.top; right: parent.right; margins: Global.margin }
            Text {
                id: countLabel
                objectName: "countLabel"
                width: 50
                height: 20
                color: "red"
                font.bold: true
                horizontalAlignment: Text.AlignRight
            }
            Text {
                objectName: "closeLabel"
                width: 50
                height: 20
                color: "red"
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("关闭广告")
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        console.log("no right to close")
                        show.stop()
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        pictures = source.avertises
        play()
    }
}
