import QtQuick 2.7
import MaterialUI.global 1.0

// A framed bar beside (vertical) or under (horizontal) an item.
Rectangle {
    id: bar

    property Item contentItem
    property color borderColor: Palette.colors["brown"]["500"]
    property color backGroundColor: Palette.colors["black"]["500"]
    property real borderWidth: 1
    property bool bHScroll: false

    width: bHScroll ? (contentItem ? contentItem.width : 0) : 20
    height: bHScroll ? 20 : (contentItem ? contentItem.height : 0)
    color: backGroundColor
    border.color: borderColor
    border.width: borderWidth
}
