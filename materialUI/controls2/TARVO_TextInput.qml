import QtQuick 2.7

// The program's click-to-edit box for numbers and texts: a label shows the
// value; a click on it swaps in the input, and finishing the edit swaps back.
Rectangle {
    id: box

    property alias text: input.text
    property alias benable: input.enabled
    property alias validator: input.validator
    property alias theFocus: input.focus
    property alias labelVisible: label.visible
    property alias inputVisible: input.visible

    signal tarvoEditingFinished()

    function setFocus() {
        label.visible = false
        input.visible = true
        input.forceActiveFocus()
    }

    function __finishEditing() {
        if (!input.visible)
            return
        input.visible = false
        label.visible = true
        label.text = input.text
        box.tarvoEditingFinished()
    }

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
        visible: false

        // A text set from outside shows in the label at once.
        onTextChanged: {
            if (!visible)
                label.text = text
        }
        // Enter finishes only when the validator accepts the text; losing
        // the focus always finishes.
        onAccepted: box.__finishEditing()
        onActiveFocusChanged: {
            if (!activeFocus)
                box.__finishEditing()
        }
    }

    Text {
        id: label
        objectName: "label"
        anchors.fill: parent
        leftPadding: 2
        rightPadding: 2
        verticalAlignment: Text.AlignVCenter

        MouseArea {
            anchors.fill: parent
            onClicked: {
                label.visible = false
                input.visible = true
                input.text = label.text
                input.forceActiveFocus()
            }
        }
    }

    Component.onCompleted: label.text = input.text
}
