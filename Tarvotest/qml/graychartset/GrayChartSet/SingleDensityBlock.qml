import QtQuick 2.12
import "qrc:/gdcwbase"

// The density blocks of a density model: number and one editable value (a
// value below 0 becomes "0", an empty one "0" when it loses the focus).
Repeater {
    id: blocks

    delegate: EdgeRect {
        id: block
        objectName: "densityBlock" + index
        x: lMargin
        y: tMargin
        width: widthExt
        height: heightExt
        property int row: index

        Row {
            anchors.fill: parent
            Item {
                width: block.width / 2
                height: block.height
                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height) * 0.7
                    height: width
                    radius: width / 2
                    color: "black"
                    Text { anchors.centerIn: parent; color: "white"; text: blkNo }
                }
            }
            Item {
                width: block.width / 2
                height: block.height
                TextInput {
                    objectName: "value_valDen"
                    anchors.fill: parent
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: 15
                    selectByMouse: true
                    clip: true
                    text: valDen
                    onTextChanged: {
                        var v = Number(text)
                        if (text.length > 0 && !isNaN(v) && v < 0) {
                            text = "0"
                            return
                        }
                        blocks.model.setProperty(block.row, "valDen", text)
                    }
                    onActiveFocusChanged: {
                        if (!activeFocus && text.length === 0)
                            text = "0"
                    }
                }
            }
        }
    }
}
