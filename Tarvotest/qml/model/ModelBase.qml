import QtQuick 2.12
import QtQuick.Window 2.12
import "qrc:/common.js" as JS

// The result windows of one output record: created together, laid out side
// by side, saved as pictures and closed together.
QtObject {
    id: group

    property var resultQml: []
    property var objects: []
    property var setting
    property var vantor
    // The desktop the windows are laid out on.
    property real desktopWidth: Screen.desktopAvailableWidth
    property real desktopHeight: Screen.desktopAvailableHeight

    onSettingChanged: {
        for (var i = 0; i < objects.length; ++i)
            objects[i].setting = setting
    }

    function createWindows(showList, windowParent) {
        var made = []
        for (var i = 0; i < showList.length; ++i) {
            var k = showList[i]
            if (k < 0 || k >= resultQml.length) {
                console.log("model base: no result window " + k)
                continue
            }
            var obj = JS.createCompObj(resultQml[k], windowParent)
            if (obj)
                made.push(obj)
        }
        return made
    }

    function showResult(showList, parent) {
        objects = []
        var made = createWindows(showList, parent)
        for (var i = 0; i < made.length; ++i) {
            made[i].parentDlg = parent
            made[i].setting = group.setting
            made[i].vantor = group.vantor
        }
        objects = made
    }

    function showResult2(showList, windowParent, parent, resultObj) {
        objects = []
        var made = createWindows(showList, windowParent)
        for (var i = 0; i < made.length; ++i) {
            if (parent)
                made[i].parentDlg = parent
            if (group.setting)
                made[i].setting = group.setting
            else
                console.log("model base set obj not set")
            if (group.vantor)
                made[i].vantor = group.vantor
            else
                console.log("model base vantor obj not set")
        }
        objects = made
    }

    // The windows are placed at their content's size before they show: a
    // window moved right after showing can be put back where it was mapped
    // by the window system's late answer to the mapping.
    function showAndLayOut(pObj) {
        for (var i = 0; i < objects.length; ++i) {
            if (pObj)
                objects[i].resultObj = pObj
            if (typeof objects[i].fitToContent === "function")
                objects[i].fitToContent()
        }
        reLayOut()
        for (var k = 0; k < objects.length; ++k)
            objects[k].open()
    }

    // Left edge of window I of N on a desktop W wide: ten columns, the group
    // centred and moved one column left while there is room.
    function layoutX(i, n, w) {
        var step = w / 10
        var start = (10 - n) / 2
        if (start > 0)
            start -= 1
        return (i + start) * step
    }

    function reLayOut() {
        for (var i = 0; i < objects.length; ++i) {
            objects[i].x = layoutX(i, objects.length, desktopWidth)
            objects[i].y = (desktopHeight - objects[i].height) / 2
        }
    }

    // The pictures of a save, for ResultInterface.saveResultSet: one
    // [window content, FILENAME + "_" + index + ".bmp"] pair per window.
    function pictures(fileName) {
        var list = []
        for (var k = 0; k < objects.length; ++k) {
            var o = objects[k]
            list.push([o.chit !== undefined ? o.chit : o, fileName + "_" + k + ".bmp"])
        }
        return list
    }

    function saveImage(path, ext, fileName) {
        for (var k = 0; k < objects.length; ++k)
            objects[k].saveDlgToImage(path, ext, fileName + "_" + k)
    }

    function closeAllFigures() {
        for (var i = 0; i < objects.length; ++i)
            objects[i].close()
    }

    function destroyFigures() {
        var old = objects
        objects = []
        for (var i = 0; i < old.length; ++i) {
            old[i].close()
            old[i].destroy()
        }
    }
}
