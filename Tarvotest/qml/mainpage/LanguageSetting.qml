import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The language window: a double-click on a language switches to it.
AppWindow {
    id: languageWindow
    objectName: "languageWindow"

    title: qsTr("Language setting")
    bDomal: true
    bFixed: true
    minimumWidth: 50
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2

    // Esc leaves the window without a choice.
    Shortcut {
        objectName: "escapeShortcut"
        sequence: StandardKey.Cancel
        onActivated: languageWindow.close()
    }

    // The window manager shortens a title wider than its title bar: the
    // window is made wide enough for its title, its icon and its buttons.
    TextMetrics {
        id: titleMetrics
        font.bold: true
        text: languageWindow.title
    }

    ListView {
        id: languages
        objectName: "languages"
        width: Math.max(200, Math.ceil(titleMetrics.width) + 110)
        height: contentHeight
        spacing: 10
        interactive: false
        model: [qsTr("Chinese"), qsTr("English")]
        delegate: Rectangle {
            id: entry
            objectName: "language" + index
            width: 150
            height: 30
            radius: 3
            color: area.containsMouse ? Qt.rgba(0.5, 0.5, 0.5, 0.5) : "transparent"
            Text {
                anchors.centerIn: parent
                text: modelData
                font.bold: true
                font.pixelSize: area.containsMouse ? 16 : 14
                color: area.containsMouse ? "red" : "black"
            }
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                // Closed first: the switch renames the list, which makes its
                // entries (this one included) anew.
                onDoubleClicked: {
                    var chosen = index
                    languageWindow.close()
                    translator.setLanguage(chosen)
                }
            }
        }
    }
}
