import QtQuick 2.7
import MaterialUI.global 1.0
import "../core"

// A fixed-size clipped view holding a column of content.
Item {
    id: scrollView

    property real viewWidth: 100
    property real viewHeight: 100
    property alias content: column.children

    width: viewWidth
    height: viewHeight

    View {
        anchors.fill: parent
        clip: true

        Column {
            id: column
            spacing: Global.margin
        }
    }
}
