import QtQuick 2.5

// A sheet that slides up from the bottom edge of its parent.
PopupBase {
    id: bottomSheet

    property int maxHeight: parent ? parent.height * 0.9 : 0
    default property alias content: contentHolder.data
    property real percentOpen: showing ? 1 : 0

    overlayLayer: "dialogOverlayLayer"
    overlayColor: Qt.rgba(0, 0, 0, 0.2)

    width: parent ? parent.width : 0
    height: Math.min(maxHeight, contentHolder.childrenRect.height)
    visible: percentOpen > 0

    anchors {
        bottom: parent ? parent.bottom : undefined
        bottomMargin: (percentOpen - 1) * height
    }

    Behavior on percentOpen {
        NumberAnimation { duration: 400; easing.type: Easing.OutCubic }
    }

    View {
        id: containerView
        anchors.fill: parent
        elevation: 2
        backgroundColor: "#fff"

        Item {
            id: contentHolder
            width: parent.width
            height: childrenRect.height
        }
    }
}
