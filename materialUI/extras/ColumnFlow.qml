import QtQuick 2.7

// A masonry layout: the first row across the columns, every further item
// below the currently shortest column.
Item {
    id: flow

    property int columnWidth
    property int columns: columnWidth > 0 ? Math.max(0, Math.floor(width / columnWidth)) : 0
    property bool repeaterCompleted: false
    property alias model: repeater.model
    property alias delegate: repeater.delegate
    property int contentHeight: 0

    height: contentHeight

    onColumnsChanged: reEvalColumns()
    onModelChanged: reEvalColumns()
    onWidthChanged: updateWidths()

    function __layoutChildren() {
        var list = []
        for (var i = 0; i < flow.children.length; ++i) {
            var child = flow.children[i]
            if (child === repeater || !child || !child.visible)
                continue
            list.push(child)
        }
        return list
    }

    function updateWidths() {
        if (!repeaterCompleted || columns < 1)
            return
        var n = 0
        for (var i = 0; i < flow.children.length && n < columns; ++i) {
            var child = flow.children[i]
            if (child === repeater || !child)
                continue
            child.width = width / columns
            ++n
        }
    }

    function reEvalColumns() {
        if (!repeaterCompleted)
            return
        if (columns < 1) {
            contentHeight = 0
            return
        }

        var items = __layoutChildren()
        var columnHeights = []
        var lastItem = []

        for (var i = 0; i < items.length; ++i) {
            var child = items[i]
            child.anchors.top = undefined
            child.anchors.left = undefined
            child.anchors.right = undefined

            if (i < columns) {
                child.anchors.top = flow.top
                child.anchors.left = i === 0 ? flow.left : lastItem[i - 1].right
                child.width = width / columns
                columnHeights.push(child.height)
                lastItem.push(child)
            } else {
                var shortest = 0
                for (var c = 1; c < columnHeights.length; ++c) {
                    if (columnHeights[c] < columnHeights[shortest])
                        shortest = c
                }
                child.anchors.top = lastItem[shortest].bottom
                child.anchors.left = lastItem[shortest].left
                child.anchors.right = lastItem[shortest].right
                lastItem[shortest] = child
                columnHeights[shortest] += child.height
            }
        }

        var tallest = 0
        for (var k = 0; k < columnHeights.length; ++k)
            tallest = Math.max(tallest, columnHeights[k])
        contentHeight = tallest
        updateWidths()
    }

    Repeater {
        id: repeater
        Component.onCompleted: {
            flow.repeaterCompleted = true
            flow.reEvalColumns()
        }
    }
}
