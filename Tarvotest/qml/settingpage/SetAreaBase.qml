import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// A titled area of a settings page: icon and bold heading, then its rows.
Column {
    id: area

    property string title: ""
    property var setting
    default property alias contents: body.data

    spacing: Global.margin

    Row {
        spacing: Global.margin
        Image { source: "qrc:/pic_44.png"; anchors.verticalCenter: parent.verticalCenter }
        Label {
            text: area.title
            font.bold: true
            style: "subheading"
            color: "black"
        }
    }

    // The rows sit one margin in; the spacer counts that margin into the
    // area's width, so that the dialog sized to the area shows the rows whole.
    Row {
        Item { width: Global.margin; height: 1 }
        Column {
            id: body
            spacing: Global.margin
        }
    }
}
