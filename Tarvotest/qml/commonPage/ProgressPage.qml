import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// Progress of a running analysis: a thumbnail, the messages so far and a
// progress bar.
AppWindow {
    id: progressPage

    property var imgsrc
    property alias progress: bar.value
    property alias messages: msgList.model

    bFixed: true
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2

    function updateMsg(msg) {
        msgList.model.append({ "msg": msg })
    }

    function updateImg() {
        if (!imgsrc)
            return
        thumb.source = ""
        thumb.source = imgsrc
    }

    Column {
        spacing: Global.margin

        Row {
            id: row
            spacing: Global.margin

            Image {
                id: thumb
                cache: false
                height: msgColumn.height
                width: sourceSize.height > 0 ? height * sourceSize.width / sourceSize.height : 0
            }

            Column {
                id: msgColumn
                spacing: Global.margin

                Label {
                    width: 100
                    height: 20
                    style: "subheading"
                    color: "#333333"  // on the window's white
                    text: qsTr("消息")
                }

                Rectangle {
                    width: 300
                    height: 300
                    border.width: 1
                    border.color: "black"
                    TARVO_ScrollListArea {
                        id: msgList
                        anchors.fill: parent
                    }
                }
            }
        }

        TARVO_ProgressBar {
            id: bar
            width: row.width
            height: 20
        }
    }
}
