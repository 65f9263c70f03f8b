import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI.global 1.0

// The menu strip of the main page: "file", "set" and "help" with their lists.
Item {
    id: menuBar

    // Entries {title, list: [texts]}.
    property var menubar: []
    property string tipText: ""
    property color backGroundColor: "white"
    property int openEntry: -1
    // The one language window, made on the first "lang" click and shown
    // again on the next ones.
    property var languageWindow: null

    width: entries.width
    height: 20

    function closeList() {
        openEntry = -1
    }

    function openMsg() {
        console.log("In MyMenuBar.qml openMsg")
        aboutDlg.open()
    }

    function act(entry, item) {
        console.log("menu entry " + entry + " item " + item)
        closeList()
        if (entry === 0 && item === 0) {
            Qt.quit()
        } else if (entry === 1 && item === 0) {
            if (!languageWindow) {
                var comp = Qt.createComponent("qrc:/mainpage/LanguageSetting.qml")
                if (comp.status === Component.Ready)
                    languageWindow = comp.createObject(Global.mainWindowObj)
                else
                    console.log(comp.errorString())
            }
            if (languageWindow)
                languageWindow.open()
        } else if (entry === 2 && item === 0) {
            console.log("open About Dialog")
            openMsg()
        } else if (entry === 2 && item === 1) {
            helpDoc.openHelpDoc()
        }
    }

    Row {
        id: entries
        spacing: 2 * Global.margin
        Repeater {
            model: menuBar.menubar
            Item {
                id: entry
                objectName: "menuEntry" + index
                width: 100
                height: 20
                property int entryIndex: index

                Text {
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    color: "white"
                    text: modelData.title
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: menuBar.openEntry = (menuBar.openEntry === entry.entryIndex ? -1 : entry.entryIndex)
                }

                Rectangle {
                    id: list
                    objectName: "menuList" + index
                    visible: menuBar.openEntry === entry.entryIndex
                    y: entry.height - 2
                    z: 10
                    width: 100
                    height: items.height
                    radius: 2
                    color: Qt.rgba(0, 0, 0, 0.5)

                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        onExited: {
                            if (menuBar.openEntry === entry.entryIndex)
                                menuBar.closeList()
                        }
                    }

                    Column {
                        id: items
                        Repeater {
                            model: modelData.list
                            Item {
                                objectName: "menuItem" + entry.entryIndex + "_" + index
                                width: 100
                                height: 20
                                Text {
                                    anchors { fill: parent; leftMargin: 4 * Global.margin }
                                    verticalAlignment: Text.AlignVCenter
                                    color: "white"
                                    text: modelData
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: menuBar.act(entry.entryIndex, index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    QC2.Dialog {
        id: aboutDlg
        objectName: "aboutDlg"
        modal: true
        parent: QC2.Overlay.overlay
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        width: 330
        height: 320
        padding: 0
        background: Rectangle { color: "white"; radius: 5 }
        contentItem: Rectangle {
            color: "#ffff00"
            Text {
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                font.family: "Microsoft Yahei"
                font.pixelSize: 28
                color: "#00ff00"
                text: "TarvoTest"
            }
            Rectangle {
                id: footer
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 150
                radius: 5
                color: "#a0a0a0"
                Column {
                    x: 10
                    y: 15
                    spacing: 6
                    Text { font.family: "Microsoft Yahei"; color: "#00ff00"; text: "Tarvotest " + Profile.version }
                    Text { font.family: "Microsoft Yahei"; color: "#00ff00"; text: qsTr("相机图像质量测试软件") + translator.emptyStr }
                }
                Rectangle {
                    objectName: "aboutOk"
                    x: 120
                    y: 100
                    width: 80
                    height: 30
                    radius: 5
                    color: "white"
                    border { width: 2; color: "#0f748b" }
                    Text { anchors.centerIn: parent; text: "OK"; font.bold: true; color: "#0f748b" }
                    MouseArea { anchors.fill: parent; onClicked: aboutDlg.close() }
                }
            }
        }
    }
}
