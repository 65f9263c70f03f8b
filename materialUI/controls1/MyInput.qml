import QtQuick 2.7

// A click-to-edit box: the label shows the value, a click swaps in the input.
Rectangle {
    id: box

    property alias text: input.text

    width: 20
    height: 20
    border.width: 1
    border.color: "#E7E7E7"
    radius: 2
    clip: true

    TextInput {
        id: input
        objectName: "input"
        anchors.fill: parent
        leftPadding: 4
        rightPadding: 4
        verticalAlignment: TextInput.AlignVCenter
        autoScroll: true
        selectByMouse: true

        onEditingFinished: {
            input.visible = false
            label.visible = true
            label.text = input.text
            label.edited = true
        }
    }

    Text {
        id: label
        objectName: "label"
        anchors.fill: parent
        leftPadding: 2
        rightPadding: 2
        verticalAlignment: Text.AlignVCenter

        // Until the first edit the label holds no value of its own: a text set
        // from outside stays in the input instead of being replaced by "".
        property bool edited: false

        MouseArea {
            anchors.fill: parent
            onClicked: {
                label.visible = false
                input.visible = true
                if (label.edited)
                    input.text = label.text
                input.forceActiveFocus()
            }
        }
    }
}
