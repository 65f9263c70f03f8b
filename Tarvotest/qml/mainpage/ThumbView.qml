import QtQuick 2.12
import QtQuick.Window 2.12
import QtGraphicalEffects 1.0
import Tarvo 1.0
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/common.js" as JS

// The thumbnail area: header picture, menu strip, a page of at most six
// sample pictures (three columns, two rows) and one paging dot per page.
Flickable {
    id: thumbView

    property color backgroundcolor: "transparent"
    // The full thumbnail list (rows {url, txt}).
    property var model
    // The page shown (0 = first six rows).
    property int nSelect: 0
    property int pageCount: 0
    readonly property alias pageModel: pageRows

    signal signalIndex(int index, string name)

    contentWidth: width
    contentHeight: height
    interactive: false
    clip: true

    // Rebuilds the page shown from the full list.
    function changeModel() {
        pageRows.clear()
        var count = model ? model.count : 0
        console.log("thums:" + count)
        pageCount = Math.ceil(count / 6)
        var end = Math.min(nSelect * 6 + 6, count)
        for (var i = nSelect * 6; i < end; ++i) {
            var row = model.get(i)
            pageRows.append({ "url": row.url, "txt": row.txt, "fullIndex": i })
        }
    }

    function selectPage(i) {
        nSelect = i
        console.log("index:" + i)
        changeModel()
    }

    ListModel { id: pageRows }

    RadialGradient {
        anchors.fill: parent
        horizontalOffset: -width / 2
        verticalOffset: -height / 2
        horizontalRadius: Math.max(width, height) * 1.2
        verticalRadius: Math.max(width, height) * 1.2
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#64738a" }
            GradientStop { position: 0.7; color: "#272d36" }
        }
    }

    // A click outside the menu strip closes its lists; dragging the title
    // strip (the header picture and the margin above it) moves the frameless
    // main window, as the logo strip beside it does.
    MouseArea {
        objectName: "titleDragArea"
        anchors.fill: parent
        property point pressPos
        property bool dragging: false
        onPressed: {
            dragging = mouse.y <= headerPic.y + headerPic.height
            pressPos = Qt.point(mouse.x, mouse.y)
        }
        onPositionChanged: {
            var win = thumbView.Window.window
            if (pressed && dragging && win) {
                win.x += mouse.x - pressPos.x
                win.y += mouse.y - pressPos.y
            }
        }
        onReleased: dragging = false
        onClicked: menuBar.closeList()
    }

    Image {
        id: headerPic
        objectName: "headerPic"
        anchors { top: parent.top; topMargin: 4 * Global.margin; left: parent.left; leftMargin: 3 * Global.margin;
                  right: parent.right; rightMargin: 2 * Global.margin }
        height: width > 0 ? width * 203 / 746 : 0
        fillMode: Image.PreserveAspectFit
        source: "qrc:/pic_13.png"
    }

    MyMenuBar {
        id: menuBar
        objectName: "menuBar"
        z: 5
        x: headerPic.x + 3 * Global.margin
        y: headerPic.y + headerPic.height - 40
        menubar: [
            { "title": qsTr("file") + translator.emptyStr, "list": [qsTr("quit") + translator.emptyStr] },
            { "title": qsTr("set") + translator.emptyStr, "list": [qsTr("lang") + translator.emptyStr] },
            { "title": qsTr("help") + translator.emptyStr,
              "list": [qsTr("about") + translator.emptyStr, qsTr("info") + translator.emptyStr] }
        ]
    }

    GridView {
        id: grid
        objectName: "thumbGrid"
        anchors { top: headerPic.bottom; topMargin: Global.margin; left: headerPic.left; leftMargin: 3 * Global.margin;
                  right: parent.right; rightMargin: 2 * Global.margin; bottom: parent.bottom }
        interactive: false
        currentIndex: -1
        cellHeight: Math.max(0, (height - 3 * Global.margin) / 2)
        cellWidth: Math.max(0, (width - 4 * Global.margin) / 3)
        model: pageRows
        delegate: Item {
            width: grid.cellWidth
            height: grid.cellHeight
            ThumbList {
                objectName: "tile" + index
                anchors.centerIn: parent
                width: Math.max(0, grid.cellWidth - 40 * Units.dp)
                height: Math.max(0, grid.cellHeight - 40 * Units.dp)
                source: url !== undefined ? JS.fileUrl(url) : ""
                label: txt !== undefined ? txt : ""
                thumbIndex: index
                onClick: {
                    var path = String(url)
                    thumbView.signalIndex(nIndex, path.substring(path.lastIndexOf("/") + 1, path.lastIndexOf(".")))
                }
                onRightClicked: {
                    if (Profile.type !== 8)
                        return
                    console.log("remove " + nIndex)
                    var full = pageRows.get(nIndex).fullIndex
                    if (Profile.removeCustom(txt)) {
                        thumbView.model.remove(full)
                        thumbView.changeModel()
                    }
                }
            }
        }
    }

    Row {
        id: dots
        objectName: "dots"
        anchors { horizontalCenter: grid.horizontalCenter; top: grid.bottom; topMargin: -40 * Units.dp }
        spacing: 20 * Units.dp
        Repeater {
            objectName: "dotRepeater"
            model: thumbView.pageCount
            Image {
                objectName: "dot" + index
                source: "qrc:/pic_62.png"
                MouseArea { anchors.fill: parent; onClicked: thumbView.selectPage(index) }
            }
        }
    }
}
