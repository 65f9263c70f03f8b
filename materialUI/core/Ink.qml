import QtQuick 2.5

// Press feedback: a ripple growing from the press point, and a pulsing focus circle.
MouseArea {
    id: view

    clip: true
    hoverEnabled: enabled
    z: 2

    property int startRadius: circular ? width / 10 : width / 6
    property int endRadius
    property Item currentCircle
    property color color: Qt.rgba(0, 0, 0, 0.1)
    property bool circular: false
    property bool centered: false
    property int focusWidth: width - 32
    property bool focused
    property color focusColor: "transparent"
    property bool showFocus: true

    onPressed: createTapCircle(mouse.x, mouse.y)
    onCanceled: removeTapCircle()
    onReleased: removeTapCircle()

    function createTapCircle(x, y) {
        endRadius = centered ? width / 2 : radius(x, y)
        showFocus = false
        if (!currentCircle) {
            currentCircle = tapCircle.createObject(circleItem, {
                "circleX": centered ? width / 2 : x,
                "circleY": centered ? height / 2 : y
            })
        }
    }

    function removeTapCircle() {
        if (currentCircle)
            currentCircle.removeCircle()
    }

    // Distance from (x, y) to the farthest corner of the area.
    function radius(x, y) {
        var dist1 = Math.max(dist(x, y, 0, 0), dist(x, y, width, height))
        var dist2 = Math.max(dist(x, y, width, 0), dist(x, y, 0, height))
        return Math.max(dist1, dist2)
    }

    function dist(x1, y1, x2, y2) {
        var dx = x2 - x1
        var dy = y2 - y1
        return Math.sqrt(dx * dx + dy * dy)
    }

    function alpha(color, alpha) {
        var c = Qt.tint(color, "transparent")
        return Qt.rgba(c.r, c.g, c.b, alpha)
    }

    function isDarkColor(background) {
        var c = Qt.tint(background, "transparent")
        var luminance = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b
        return c.a > 0 && 1 - luminance >= 0.3
    }

    Rectangle {
        id: focusBackground
        objectName: "focusBackground"
        anchors.fill: parent
        color: view.isDarkColor(view.focusColor) && view.focusColor.a > 0
               ? Qt.rgba(0, 0, 0, 0.2) : Qt.rgba(0, 0, 0, 0.1)
        opacity: view.showFocus && view.focused ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: 500; easing.type: Easing.InOutQuad }
        }
    }

    Rectangle {
        id: focusCircle
        objectName: "focusCircle"

        property bool focusedState

        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
        width: view.focused
               ? focusedState ? view.focusWidth : Math.min(parent.width - 8, view.focusWidth + 12)
               : parent.width / 5
        height: width
        radius: width / 2
        opacity: view.showFocus && view.focused ? 1 : 0
        color: view.focusColor.a === 0 ? Qt.rgba(1, 1, 1, 0.4) : view.focusColor

        Behavior on opacity {
            NumberAnimation { duration: 500; easing.type: Easing.InOutQuad }
        }
        Behavior on width {
            NumberAnimation { duration: 800 }
        }

        Timer {
            running: view.focused
            repeat: true
            interval: 800
            onTriggered: focusCircle.focusedState = !focusCircle.focusedState
        }
    }

    // Ripples live here; with circular set they are seen through a circle.
    Item {
        id: circleItem
        objectName: "circleItem"
        anchors.fill: parent
        visible: !view.circular
    }

    CircleMask {
        anchors.fill: parent
        source: circleItem
        visible: view.circular
    }

    Component {
        id: tapCircle

        Item {
            id: circleParent
            objectName: "ripple"

            anchors.fill: parent

            property bool done
            property bool removing
            property real circleX
            property real circleY
            property real circleRadius: view.startRadius
            property bool growing: growAnimation.running

            function removeCircle() {
                if (removing)
                    return
                removing = true
                done = true
                if (growAnimation.running) {
                    fadeInAnimation.stop()
                    closeAnimation.start()
                    view.__destroyLater(circleParent, 500)
                } else {
                    view.showFocus = true
                    fadeOutAnimation.start()
                    view.__destroyLater(circleParent, 300)
                }
            }

            Rectangle {
                id: circleRectangle
                x: circleParent.circleX - radius
                y: circleParent.circleY - radius
                width: radius * 2
                height: radius * 2
                radius: circleParent.circleRadius
                opacity: 0
                color: view.color
            }

            NumberAnimation {
                id: growAnimation
                running: true
                target: circleParent
                property: "circleRadius"
                from: view.startRadius
                to: view.endRadius
                duration: 500
                easing.type: Easing.InOutQuad
                onStopped: {
                    if (circleParent.done)
                        view.showFocus = true
                }
            }

            NumberAnimation {
                id: fadeInAnimation
                running: true
                target: circleRectangle
                property: "opacity"
                from: 0
                to: 1
                duration: 300
                easing.type: Easing.InOutQuad
            }

            SequentialAnimation {
                id: closeAnimation
                NumberAnimation {
                    target: circleRectangle; property: "opacity"; to: 1
                    duration: 250; easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    target: circleRectangle; property: "opacity"; to: 0
                    duration: 250; easing.type: Easing.InOutQuad
                }
            }

            NumberAnimation {
                id: fadeOutAnimation
                target: circleRectangle
                property: "opacity"
                from: 1
                to: 0
                duration: 300
                easing.type: Easing.InOutQuad
            }
        }
    }

    // Destroys a finished ripple after its delay; until then it stays current,
    // so at most one ripple exists at a time.
    Timer {
        id: destroyTimer
        property Item pending
        onTriggered: {
            if (pending) {
                if (view.currentCircle === pending)
                    view.currentCircle = null
                pending.destroy()
                pending = null
            }
        }
    }

    function __destroyLater(ripple, delay) {
        destroyTimer.pending = ripple
        destroyTimer.interval = delay
        destroyTimer.restart()
    }
}
