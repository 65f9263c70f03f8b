import QtQuick 2.5

// A clickable list line with ripple feedback and an optional bottom divider.
View {
    id: listItem

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }

    property int margins: 16
    property bool selected
    property bool interactive: true
    property int dividerInset: 0
    property bool showDivider: false

    signal clicked()
    signal pressAndHold()

    tintColor: selected ? Qt.rgba(0, 0, 0, 0.05)
                        : ink.containsMouse ? Qt.rgba(0, 0, 0, 0.03) : Qt.rgba(0, 0, 0, 0)

    ThinDivider {
        anchors.bottom: parent.bottom
        anchors.leftMargin: listItem.dividerInset
        visible: listItem.showDivider
    }

    Ink {
        id: ink
        objectName: "ink"
        z: 0
        anchors.fill: parent
        enabled: listItem.interactive && listItem.enabled
        onClicked: listItem.clicked()
        onPressAndHold: listItem.pressAndHold()
    }
}
