import QtQuick 2.7

// A grid of equal cells that takes as many columns as fit the width while
// keeping a minimum spacing, and centres itself in its parent.
Grid {
    id: grid

    default property alias delegate: repeater.delegate
    property real cellWidth
    property real cellHeight
    property alias model: repeater.model
    property real widthOverride: parent ? parent.width : 0
    property real heightOverride: parent ? parent.height : 0
    property real minColumnSpacing

    readonly property int __fit: cellWidth > 0 ? Math.floor(widthOverride / cellWidth) : 0

    columns: {
        var f = __fit
        var n = repeater.count
        var c
        if (f < 1)
            c = 1
        else if (f > n)
            c = n
        else if ((widthOverride - f * cellWidth) / (f + 1) < minColumnSpacing)
            c = f - 1
        else
            c = f
        // A grid needs one column at least (no delegates, or one cell that
        // does not leave its spacing).
        return Math.max(1, c)
    }

    columnSpacing: {
        var s = (widthOverride - columns * cellWidth) / (columns + 1)
        return s < minColumnSpacing / 2 ? minColumnSpacing / 2 : s
    }

    width: widthOverride - 2 * columnSpacing

    anchors {
        horizontalCenter: parent ? parent.horizontalCenter : undefined
        top: parent ? parent.top : undefined
        topMargin: rowSpacing
    }

    Repeater {
        id: repeater
    }
}
