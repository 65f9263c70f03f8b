import QtQuick 2.7

// A scroll bar with arrow buttons that moves the children of a clipped viewport.
Rectangle {
    id: scrollBar

    property Item attachItem
    property bool bHScroll: false
    property real barSize: 20
    property bool bSpace: false
    property real size: 1

    readonly property real __barLength: bHScroll ? width : height
    readonly property real __trackLength: Math.max(0, __barLength - 2 * barSize)
    readonly property real __thumbLength: size > 0 ? __trackLength / size : __trackLength
    // Largest thumb position: the thumb ends where the end arrow begins.
    readonly property real __maxPos: Math.max(0, __trackLength - __thumbLength)
    readonly property real __step: (__trackLength - __thumbLength) / 10
    readonly property real position: bHScroll ? thumb.x : thumb.y

    color: Qt.rgba(0.1, 0.1, 0.1, 0.1)
    border.width: 1
    border.color: Qt.rgba(0.8, 0.8, 0.8, 0.8)

    width: bHScroll ? 0 : barSize
    height: bHScroll ? barSize : 0

    anchors {
        left: bHScroll && attachItem ? attachItem.left : undefined
        top: !bHScroll && attachItem ? attachItem.top : undefined
        right: attachItem ? attachItem.right : undefined
        bottom: attachItem ? attachItem.bottom : undefined
        rightMargin: bHScroll && bSpace ? barSize : 0
        bottomMargin: !bHScroll && bSpace ? barSize : 0
    }

    function __moveTo(pos, maxPos) {
        pos = Math.max(0, Math.min(pos, maxPos))
        if (bHScroll)
            thumb.x = pos
        else
            thumb.y = pos
    }

    function __moveBy(delta) {
        __moveTo(position + delta, __maxPos)
    }

    // A positive wheel delta scrolls back, anything else forward.
    function scroll(dir) {
        if (!visible)
            return
        __moveBy(dir > 0 ? -__step : __step)
    }

    function initScroll() {
        __moveTo(0, __maxPos)
    }

    // Places the scrolled children of the viewport for the thumb position.
    function __follow() {
        if (!attachItem)
            return
        var span = __maxPos
        var length = bHScroll ? attachItem.width : attachItem.height
        var offset = span > 0 ? -position / span * (size - 1) * length : 0
        var kids = attachItem.children
        for (var i = 0; i < kids.length; ++i) {
            var child = kids[i]
            if (__anchoredOnAxis(child))
                continue
            if (bHScroll)
                child.x = offset
            else
                child.y = offset
        }
    }

    // Children that are anchored keep their places: the scroll bars of the
    // viewport and the areas that fill it or are centred in it.
    function __anchoredOnAxis(child) {
        if (child.attachItem !== undefined && child.bHScroll !== undefined)
            return true
        return child.anchors === undefined || child.anchors.fill !== null || child.anchors.centerIn !== null
    }

    onPositionChanged: __follow()
    // The thumb shrinks or grows with the content: keep it inside the track.
    on__MaxPosChanged: {
        if (position > __maxPos)
            __moveTo(position, __maxPos)
        __follow()
    }
    onSizeChanged: __follow()

    Arrow {
        id: startArrow
        objectName: "startArrow"
        width: scrollBar.barSize
        height: scrollBar.barSize
        x: 0
        y: 0
        dir: scrollBar.bHScroll ? 3 : 0

        MouseArea {
            anchors.fill: parent
            onClicked: scrollBar.__moveBy(-2)
        }
    }

    Rectangle {
        id: track
        objectName: "track"
        x: scrollBar.bHScroll ? scrollBar.barSize : 0
        y: scrollBar.bHScroll ? 0 : scrollBar.barSize
        width: scrollBar.bHScroll ? scrollBar.__trackLength : scrollBar.barSize
        height: scrollBar.bHScroll ? scrollBar.barSize : scrollBar.__trackLength
        color: Qt.rgba(0.1, 0.1, 0.1, 0.7)

        MouseArea {
            objectName: "trackArea"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: {
                var at = scrollBar.bHScroll ? mouse.x : mouse.y
                if (at < scrollBar.position)
                    scrollBar.__moveBy(-scrollBar.__step)
                else if (at > scrollBar.position)
                    scrollBar.__moveBy(scrollBar.__step)
            }
            onWheel: scrollBar.__moveBy(wheel.angleDelta.y > 0 ? -scrollBar.__step : scrollBar.__step)
        }

        Rectangle {
            id: thumb
            objectName: "thumb"
            x: scrollBar.bHScroll ? 0 : 2
            y: scrollBar.bHScroll ? 2 : 0
            width: scrollBar.bHScroll ? scrollBar.__thumbLength : scrollBar.barSize - 4
            height: scrollBar.bHScroll ? scrollBar.barSize - 4 : scrollBar.__thumbLength
            color: Qt.rgba(0.1, 0.1, 0.1, 0.7)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.2)

            MouseArea {
                objectName: "thumbArea"
                anchors.fill: parent
                drag.target: thumb
                drag.axis: scrollBar.bHScroll ? Drag.XAxis : Drag.YAxis
                drag.minimumX: 0
                drag.maximumX: scrollBar.bHScroll ? scrollBar.__maxPos : 2
                drag.minimumY: 0
                drag.maximumY: scrollBar.bHScroll ? 2 : scrollBar.__maxPos
            }
        }
    }

    Arrow {
        id: endArrow
        objectName: "endArrow"
        width: scrollBar.barSize
        height: scrollBar.barSize
        x: scrollBar.bHScroll ? scrollBar.barSize + scrollBar.__trackLength : 0
        y: scrollBar.bHScroll ? 0 : scrollBar.barSize + scrollBar.__trackLength
        dir: scrollBar.bHScroll ? 1 : 2

        MouseArea {
            anchors.fill: parent
            onClicked: scrollBar.__moveBy(2)
        }
    }
}
