import QtQuick 2.5

// A popup that grows out of the item it is opened on.
PopupBase {
    id: dropdown

    default property alias data: view.data
    property int anchor: Item.TopRight
    property alias internalView: view

    visible: view.opacity > 0

    function findRoot(obj) {
        while (obj.parent)
            obj = obj.parent
        return obj
    }

    function open(caller, offsetX, offsetY) {
        if (offsetX === undefined)
            offsetX = 0
        if (offsetY === undefined)
            offsetY = 0

        var position = caller.mapToItem(dropdown.parent, 0, 0)
        var globalPos = caller.mapToItem(null, 0, 0)
        var root = findRoot(dropdown)

        if (anchor === Item.Left || anchor === Item.TopLeft || anchor === Item.BottomLeft)
            dropdown.x = position.x
        else if (anchor === Item.Center)
            dropdown.x = caller.width / 2 - dropdown.width / 2
        else
            dropdown.x = position.x + caller.width - dropdown.width

        if (anchor === Item.Top || anchor === Item.TopLeft || anchor === Item.TopRight)
            dropdown.y = position.y
        else if (anchor === Item.Center)
            dropdown.y = caller.height / 2 - dropdown.height / 2
        else
            dropdown.y = position.y + caller.height - dropdown.height

        if (dropdown.y + dropdown.height > root.height)
            offsetY = -((globalPos.y + dropdown.height + 16) - root.height)
        if (dropdown.x + dropdown.width > root.width)
            offsetX = -((globalPos.x + dropdown.width + 16) - root.width)

        dropdown.x += offsetX
        dropdown.y += offsetY

        if (showing) {
            close()
        } else {
            showing = true
            opened()
        }
    }

    function close() {
        showing = false
    }

    View {
        id: view
        elevation: 2
        radius: 2

        anchors.left: dropdown.anchor === Item.Left || dropdown.anchor === Item.TopLeft
                      || dropdown.anchor === Item.BottomLeft ? dropdown.left : undefined
        anchors.right: dropdown.anchor === Item.Right || dropdown.anchor === Item.TopRight
                       || dropdown.anchor === Item.BottomRight ? dropdown.right : undefined
        anchors.top: dropdown.anchor === Item.Top || dropdown.anchor === Item.TopLeft
                     || dropdown.anchor === Item.TopRight ? dropdown.top : undefined
        anchors.bottom: dropdown.anchor === Item.Bottom || dropdown.anchor === Item.BottomLeft
                        || dropdown.anchor === Item.BottomRight ? dropdown.bottom : undefined
        anchors.horizontalCenter: dropdown.anchor === Item.Center || dropdown.anchor === Item.Top
                                  || dropdown.anchor === Item.Bottom ? dropdown.horizontalCenter : undefined
        anchors.verticalCenter: dropdown.anchor === Item.Center || dropdown.anchor === Item.Left
                                || dropdown.anchor === Item.Right ? dropdown.verticalCenter : undefined
    }

    state: showing ? "open" : "closed"

    states: [
        State {
            name: "closed"
            PropertyChanges { target: view; opacity: 0; width: 0; height: 0 }
        },
        State {
            name: "open"
            PropertyChanges { target: view; opacity: 1; width: dropdown.width; height: dropdown.height }
        }
    ]

    transitions: [
        Transition {
            from: "closed"; to: "open"
            NumberAnimation { target: view; property: "opacity"; duration: 400; easing.type: Easing.InOutQuad }
            NumberAnimation { target: view; property: "width"; duration: 200; easing.type: Easing.InOutQuad }
            NumberAnimation { target: view; property: "height"; duration: 400; easing.type: Easing.InOutQuad }
        },
        Transition {
            from: "open"; to: "closed"
            NumberAnimation { target: view; property: "opacity"; duration: 400; easing.type: Easing.InOutQuad }
            SequentialAnimation {
                PauseAnimation { duration: 200 }
                NumberAnimation { target: view; property: "width"; duration: 200; easing.type: Easing.InOutQuad }
            }
            NumberAnimation { target: view; property: "height"; duration: 400; easing.type: Easing.InOutQuad }
        }
    ]
}
