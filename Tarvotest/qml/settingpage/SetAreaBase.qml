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

    Column {
        id: body
        x: Global.margin
        spacing: Global.margin
    }
}
