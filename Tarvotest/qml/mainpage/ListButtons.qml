import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The navigation column of chart families.
Rectangle {
    id: listButtons

    property alias model: rows.model
    property int choiseIndex: -1
    // The chart catalogue that names the families in the current language.
    property var chart: null

    signal backType(int type, bool bshow)

    gradient: Gradient {
        GradientStop { position: 0.0; color: "#495465" }
        GradientStop { position: 1.0; color: "#1f242b" }
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Global.margin }

        Item {
            width: parent.width
            height: logo.height + 2 * Global.margin
            Image { id: logo; anchors.centerIn: parent; source: "qrc:/pic_10.png" }
        }
        Item {
            width: parent.width
            height: lettering.height + 2 * Global.margin
            Image { id: lettering; anchors.centerIn: parent; source: "qrc:/pic_23.png" }
        }
        Item { width: parent.width; height: 20 }

        Repeater {
            id: rows
            delegate: Item {
                id: row
                objectName: "family" + nIndex
                width: column.width
                height: 42

                Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: "#444f5e" }
                Rectangle {
                    id: rowBack
                    anchors.fill: parent
                    anchors.topMargin: 1
                    anchors.bottomMargin: 1
                    color: area.containsMouse ? "#313943" : "transparent"
                }
                Image {
                    id: icon
                    anchors { left: parent.left; leftMargin: 2 * Global.margin; verticalCenter: parent.verticalCenter }
                    source: imgpath
                }
                Text {
                    objectName: "familyName"
                    anchors { left: icon.right; leftMargin: Global.margin; right: parent.right;
                              verticalCenter: parent.verticalCenter }
                    height: 40
                    verticalAlignment: Text.AlignVCenter
                    // Read again on a language switch, as the other texts.
                    text: (listButtons.chart ? listButtons.chart.familyName(nIndex) : type) + translator.emptyStr
                    // Long (English) names take a second line and, where
                    // even that is too short, a smaller font.
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 9
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: area.containsMouse || listButtons.choiseIndex === nIndex ? Theme.light.chooseColor : "white"
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#444f5e" }

                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        listButtons.choiseIndex = nIndex
                        console.log("choice:" + nIndex)
                        listButtons.backType(nIndex, true)
                    }
                }
            }
        }
    }
}
