import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// One thumbnail tile: the sample picture over its label.
View {
    id: tile

    property alias source: picture.source
    property alias label: caption.text
    property bool bhovered: false
    property int thumbIndex: 0

    signal click(int nIndex)
    signal rightClicked(int nIndex)

    elevation: bhovered ? 3 : 1
    radius: 2

    Image {
        id: picture
        objectName: "picture"
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
        width: parent.width
        height: parent.height * 3 / 4
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.width: 400
    }

    Label {
        id: caption
        objectName: "caption"
        anchors { top: picture.bottom; left: parent.left; right: parent.right }
        height: parent.height / 4
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Theme.light.textColor
        style: tile.bhovered ? "tooltip" : "body1"
        elide: Text.ElideRight
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onEntered: tile.bhovered = true
        onExited: tile.bhovered = false
        onClicked: {
            if (mouse.button === Qt.RightButton)
                tile.rightClicked(tile.thumbIndex)
            else
                tile.click(tile.thumbIndex)
        }
    }
}
