import QtQuick 2.12
import "qrc:/gdcwbase"

// The colour blocks of a colour model: number, R/G/B labels and three
// editable values (0-255; anything else outside that becomes "0", an empty
// value becomes "0" when it loses the focus). Edits go back to the model.
Repeater {
    id: blocks

    delegate: EdgeRect {
        id: block
        objectName: "colorBlock" + index
        x: lMargin
        y: tMargin
        width: widthExt
        height: heightExt
        property int row: index
        readonly property var values: [valR, valG, valB]

        Row {
            anchors.fill: parent
            Item {
                width: block.width / 3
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
            Column {
                width: block.width / 3
                Repeater {
                    model: ["<b><i>R</i></b>", "<b><i>G</i></b>", "<b><i>B</i></b>"]
                    Rectangle {
                        width: block.width / 3
                        height: block.height / 3
                        color: "#C8C8C8"
                        border.color: "#A0A0A0"
                        Text { anchors.centerIn: parent; textFormat: Text.RichText; text: modelData }
                    }
                }
            }
            Column {
                width: block.width / 3
                Repeater {
                    model: ["valR", "valG", "valB"]
                    Item {
                        width: block.width / 3
                        height: block.height / 3
                        TextInput {
                            objectName: "value_" + modelData
                            anchors.fill: parent
                            anchors.leftMargin: 3
                            verticalAlignment: TextInput.AlignVCenter
                            font.pixelSize: 15
                            selectByMouse: true
                            clip: true
                            text: block.values[index]
                            onTextChanged: {
                                var v = Number(text)
                                if (text.length > 0 && !isNaN(v) && (v < 0 || v > 255)) {
                                    text = "0"
                                    return
                                }
                                blocks.model.setProperty(block.row, modelData, text)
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
    }
}
