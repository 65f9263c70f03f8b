import QtQuick 2.7

// The program's flat push button: grey gradient, flat while pressed.
Rectangle {
    id: button

    property alias text: caption.text
    // The width the caption needs: a page sizes a button to hold its
    // caption in every language.
    readonly property real captionWidth: caption.implicitWidth

    signal clicked()

    width: 50
    height: 20
    radius: 2
    border.width: 1
    border.color: "#A3A3A3"

    gradient: mouseArea.pressed ? null : restGradient
    color: "#D1D1D1"

    Gradient {
        id: restGradient
        GradientStop { position: 0.0; color: "#FDFDFD" }
        GradientStop { position: 0.5; color: "#EFEFEF" }
        GradientStop { position: 1.0; color: "#E3E3E3" }
    }

    Text {
        id: caption
        objectName: "caption"
        anchors.centerIn: parent
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
