import QtQuick 2.5
import QtGraphicalEffects 1.0

// A surface with elevation shadows, a background colour and a tint.
Item {
    id: item

    width: 100
    height: 62

    property int elevation: 0
    property real radius: 0
    property string style: "default"
    property color backgroundColor: elevation > 0 ? "white" : "transparent"
    property color tintColor: "transparent"
    property alias border: rect.border
    property bool fullWidth: false
    property bool fullHeight: false
    property alias clipContent: rect.clip
    default property alias data: rect.data
    property bool elevationInverted: false

    // Per level 0..5: opacity, offset (px) and blur (px) of each shadow.
    property var bottomShadowData: [
        { "opacity": 0, "offset": 0, "blur": 0 },
        { "opacity": 0.24, "offset": 1, "blur": 1 },
        { "opacity": 0.23, "offset": 3, "blur": 3 },
        { "opacity": 0.23, "offset": 6, "blur": 6 },
        { "opacity": 0.22, "offset": 10, "blur": 10 },
        { "opacity": 0.22, "offset": 15, "blur": 6 }
    ]
    property var topShadowData: [
        { "opacity": 0, "offset": 0, "blur": 0 },
        { "opacity": 0.12, "offset": 1, "blur": 1.5 },
        { "opacity": 0.16, "offset": 3, "blur": 3 },
        { "opacity": 0.19, "offset": 10, "blur": 10 },
        { "opacity": 0.25, "offset": 14, "blur": 14 },
        { "opacity": 0.30, "offset": 19, "blur": 19 }
    ]

    readonly property int __level: Math.max(0, Math.min(elevation, 5))
    property bool __completed: false

    onElevationChanged: {
        if (__completed) {
            var level = Math.max(0, Math.min(elevation, 5))
            bottomShadow.blur = bottomShadowData[level].blur
            topShadow.blur = topShadowData[level].blur
        }
    }

    Component.onCompleted: {
        bottomShadow.blur = bottomShadowData[__level].blur
        topShadow.blur = topShadowData[__level].blur
        __completed = true
    }

    RectangularGlow {
        id: bottomShadow
        objectName: "bottomShadow"

        property var params: item.bottomShadowData[item.__level]
        property int blur: item.bottomShadowData[1].blur

        Behavior on blur {
            enabled: item.__completed
            NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
        }

        anchors.centerIn: parent
        anchors.horizontalCenterOffset: (item.elevationInverted ? -1 : 1) * params.offset * Math.sin(2 * Math.PI * item.rotation / 360)
        anchors.verticalCenterOffset: (item.elevationInverted ? -1 : 1) * params.offset * Math.cos(2 * Math.PI * item.rotation / 360)
        width: parent.width + (item.fullWidth ? 10 : 0)
        height: parent.height + (item.fullHeight ? 20 : 0)
        glowRadius: blur
        opacity: params.opacity
        spread: 0.05
        color: "black"
        cornerRadius: item.radius + glowRadius * 2.5
    }

    RectangularGlow {
        id: topShadow
        objectName: "topShadow"

        property var params: item.topShadowData[item.__level]
        property int blur: item.topShadowData[1].blur

        Behavior on blur {
            enabled: item.__completed
            NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
        }

        anchors.centerIn: parent
        anchors.horizontalCenterOffset: (item.elevationInverted ? -1 : 1) * params.offset * Math.sin(2 * Math.PI * item.rotation / 360)
        anchors.verticalCenterOffset: (item.elevationInverted ? -1 : 1) * params.offset * Math.cos(2 * Math.PI * item.rotation / 360)
        width: parent.width + (item.fullWidth ? 10 : 0)
        height: parent.height + (item.fullHeight ? 20 : 0)
        glowRadius: blur
        opacity: params.opacity
        spread: 0.05
        color: "black"
        cornerRadius: item.radius + glowRadius * 2.5
    }

    Rectangle {
        id: rect
        objectName: "surface"
        anchors.fill: parent
        color: Qt.tint(item.backgroundColor, item.tintColor)
        radius: item.radius
        antialiasing: item.rotation || item.radius > 0
        clip: true

        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }
}
