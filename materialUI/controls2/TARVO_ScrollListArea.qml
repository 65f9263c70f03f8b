import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls
import "../controls1"

// The message list of the progress page: one line per entry of the model.
Item {
    id: area

    property alias model: listModel

    width: 300
    height: 400

    ListModel {
        id: listModel
    }

    Controls.ScrollView {
        anchors.fill: parent
        clip: true

        ListView {
            id: listView
            objectName: "listView"
            model: listModel
            snapMode: ListView.SnapToItem

            delegate: Rectangle {
                id: line
                width: 300
                height: 20
                color: "white"

                Label {
                    anchors.fill: parent
                    // A line whose entry is being removed has no text left.
                    text: model && model.msg !== undefined ? model.msg : ""
                    verticalAlignment: Text.AlignVCenter
                    color: "#333333"
                    font.pixelSize: 12
                    font.family: qsTr("微软雅黑")
                }

                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    propagateComposedEvents: true
                    onEntered: line.color = "#DCDCDC"
                    onExited: line.color = "white"
                    onClicked: mouse.accepted = false
                    onDoubleClicked: mouse.accepted = false
                    onPressed: mouse.accepted = false
                }
            }
        }
    }
}
