import QtQuick 2.12

// A text field that fills its parent, inset by 4 pixels.
FocusScope {
    property alias text: input.text
    property alias input: input
    anchors.fill: parent

    TextInput {
        id: input
        objectName: "input"
        anchors { fill: parent; margins: 4 }
        verticalAlignment: TextInput.AlignVCenter
        selectByMouse: true
        clip: true
        focus: true
    }
}
