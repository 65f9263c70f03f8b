import QtQuick 2.5

// Position indicator of a Flickable: shown while it moves, fading away after.
Item {
    id: scrollbar

    property Flickable flickableItem
    property int orientation: Qt.Vertical
    property int thickness: 5
    property bool moving: flickableItem ? flickableItem.moving : false

    readonly property bool __vertical: orientation === Qt.Vertical
    readonly property int __contentLength: flickableItem ? Math.floor(__vertical ? flickableItem.contentHeight : flickableItem.contentWidth) : 0
    readonly property int __viewLength: flickableItem ? Math.floor(__vertical ? flickableItem.height : flickableItem.width) : 0
    readonly property int __position: flickableItem ? Math.floor(__vertical ? flickableItem.contentY : flickableItem.contentX) : 0
    readonly property int __length: Math.floor(__vertical ? height : width)
    readonly property int __start: __contentLength > 0 ? Math.max(0, __length * __position / __contentLength) : 0
    readonly property int __end: __contentLength > 0 ? Math.min(__length, __length * (__position + __viewLength) / __contentLength) : __length

    clip: true
    visible: flickableItem ? (__vertical ? flickableItem.contentHeight > flickableItem.height
                                         : flickableItem.contentWidth > flickableItem.width)
                           : false

    anchors {
        right: flickableItem ? flickableItem.right : undefined
        bottom: flickableItem ? flickableItem.bottom : undefined
        top: flickableItem && __vertical ? flickableItem.top : undefined
        left: flickableItem && !__vertical ? flickableItem.left : undefined
        margins: 2
    }

    width: __vertical ? thickness : 0
    height: __vertical ? 0 : thickness

    onOrientationChanged: {
        if (__vertical)
            width = thickness
        else
            height = thickness
    }

    Component.onCompleted: hideAnimation.start()

    onMovingChanged: {
        if (moving) {
            hideAnimation.stop()
            showAnimation.start()
        } else {
            hideAnimation.start()
        }
    }

    NumberAnimation {
        id: showAnimation
        target: scrollbar
        property: "opacity"
        to: 0.3
        duration: 200
        easing.type: Easing.InOutQuad
    }

    SequentialAnimation {
        id: hideAnimation
        PauseAnimation { duration: 500 }
        NumberAnimation {
            target: scrollbar
            property: "opacity"
            to: 0
            duration: 500
            easing.type: Easing.InOutQuad
        }
    }

    Rectangle {
        id: bar
        objectName: "bar"
        color: "black"
        radius: scrollbar.thickness / 2
        x: scrollbar.__vertical ? 0 : scrollbar.__start
        y: scrollbar.__vertical ? scrollbar.__start : 0
        width: scrollbar.__vertical ? scrollbar.thickness : Math.max(scrollbar.__end - scrollbar.__start, scrollbar.thickness)
        height: scrollbar.__vertical ? Math.max(scrollbar.__end - scrollbar.__start, scrollbar.thickness) : scrollbar.thickness
    }
}
