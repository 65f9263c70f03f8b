import QtQuick 2.7
import Tarvo 1.0
import MaterialUI.global 1.0
import "../core"

// A popup dialog: title, message, scrollable content and a row of actions.
PopupBase {
    id: dialog

    property int minimumWidth: 270
    property alias title: titleLabel.text
    property alias text: textLabel.text
    property string nextButtonText: "下一步"
    property string positiveButtonText: "确定"
    property string negetiveButtonText: "取消"
    property bool hasActions: true
    default property alias dialogContent: column.data
    property alias actions: actionsRow.children

    signal rejected()
    signal gotonext()

    overlayLayer: "dialogOverlayLayer"
    overlayColor: Qt.rgba(0, 0, 0, 0.3)

    opacity: showing ? 1 : 0
    visible: opacity > 0

    width: Math.max(minimumWidth, column.childrenRect.width + 32)
    height: headerView.height + 32 + column.childrenRect.height
            + content.anchors.topMargin + content.anchors.bottomMargin + buttonContainer.height

    anchors {
        centerIn: parent
        verticalCenterOffset: showing ? (height > 400 ? -15 : -10) : height / -3 - 20
    }

    Behavior on anchors.verticalCenterOffset {
        NumberAnimation { duration: 300; easing.type: Easing.OutQuad }
    }
    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }

    Keys.onEscapePressed: {
        if (!showing)
            return
        close()
        rejected()
    }

    View {
        id: dialogContainer
        anchors.fill: parent
        elevation: 5
        radius: 2

        MouseArea {
            anchors.fill: parent
            propagateComposedEvents: true
            onClicked: mouse.accepted = false
        }

        Item {
            id: headerView
            objectName: "header"
            width: parent.width
            height: headerColumn.height
            z: 2

            Column {
                id: headerColumn
                spacing: 16
                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                    leftMargin: 16
                    rightMargin: 16
                    topMargin: 16
                }

                Label {
                    id: titleLabel
                    objectName: "titleLabel"
                    width: parent.width
                    wrapMode: Text.Wrap
                    style: "title"
                    color: Theme.light.textColor
                    visible: text !== ""
                }

                Label {
                    id: textLabel
                    objectName: "textLabel"
                    width: parent.width
                    wrapMode: Text.Wrap
                    style: "dialog"
                    color: Theme.light.subTextColor
                    visible: text !== ""
                }
            }
        }

        Item {
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                topMargin: 8
            }
            clip: true
            height: headerView.height + 32

            View {
                backgroundColor: "white"
                elevation: content.atYBeginning ? 0 : 1
                fullWidth: true
                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                }
                height: headerView.height + 16
            }
        }

        Flickable {
            id: content
            objectName: "content"

            contentWidth: column.implicitWidth
            contentHeight: column.childrenRect.height
            clip: true

            anchors {
                left: parent.left
                right: parent.right
                top: headerView.bottom
                topMargin: 8
                bottom: buttonContainer.top
                bottomMargin: dialog.hasActions ? 0 : 8
            }

            interactive: contentHeight + 8 > height

            Rectangle {
                color: "#ffffff"
                width: content.width
                height: Math.max(content.height, column.childrenRect.height)
            }

            Column {
                id: column
                anchors {
                    left: parent.left
                    leftMargin: 16
                }
                width: content.width - 32
                spacing: 16
            }
        }

        Scrollbar {
            flickableItem: content
        }

        Item {
            id: buttonContainer
            objectName: "actionRow"

            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                bottomMargin: 8
            }
            clip: true
            height: dialog.hasActions ? Math.max(actionsRow.childrenRect.height, 36 * Units.dp) + 8 : 0

            View {
                id: buttonView
                height: parent.height
                backgroundColor: "white"
                elevation: content.atYEnd ? 0 : 1
                fullWidth: true
                elevationInverted: true
                visible: dialog.hasActions
                anchors {
                    left: parent.left
                    right: parent.right
                    bottom: parent.bottom
                }

                Row {
                    id: actionsRow
                    anchors {
                        right: parent.right
                        rightMargin: 8
                        verticalCenter: parent.verticalCenter
                    }
                    spacing: 8
                }
            }
        }
    }
}
