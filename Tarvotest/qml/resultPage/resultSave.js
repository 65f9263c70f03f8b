// Saving result windows as pictures, and a small progress popup.

var popup = null

// Grabs ROOTDLG (an item, or a window's content) as its window shows it into
// SVFOLDER + SVNM + "_Zentak_Shoot_" + the time stamp + ".jpg" unless
// HASSAVED is true. The picture is written (or has failed) when this
// returns: [whether it was written, full path, why not (empty when it was)].
function svWindowToPic(svFolder, svNm, rootDlg, hasSaved) {
    var name = svNm + "_Zentak_Shoot_" + svResVB.shootStamp() + ".jpg"
    var full = svFolder + name
    if (hasSaved)
        return [true, full, ""]
    if (!rootDlg)
        return [false, full, qsTr("没有结果窗口")]
    if (svResVB.saveItemPicture(rootDlg, full))
        return [true, full, ""]
    return [false, full, svResVB.lastError]
}

// Shows VALUE (0 to 1) and "state:" CUR "/" TOTAL in a popup inside
// PARENTDLG; the popup of the previous call is replaced.
function progressBarShow(parentDlg, value, cur, total) {
    if (popup) {
        popup.destroy()
        popup = null
    }
    popup = Qt.createQmlObject(
        'import QtQuick 2.12\n'
        + 'import QtQuick.Controls 2.12 as C2\n'
        + 'import QtQuick.Controls 1.4 as C1\n'
        + 'import QtQuick.Controls.Styles 1.4\n'
        + 'import QtGraphicalEffects 1.0\n'
        + 'C2.Popup {\n'
        + '  id: pop\n'
        + '  property real value: 0\n'
        + '  property string stateText: ""\n'
        + '  width: 250; height: 100\n'
        + '  background: Item {\n'
        + '    RectangularGlow { anchors.fill: box; glowRadius: 10; spread: 0.3; color: "#B0B0B0"; cornerRadius: glowRadius }\n'
        + '    Rectangle { id: box; anchors.fill: parent; color: "white" }\n'
        + '  }\n'
        + '  Column {\n'
        + '    anchors.centerIn: parent\n'
        + '    spacing: 5\n'
        + '    C1.ProgressBar {\n'
        + '      objectName: "progressBar"\n'
        + '      value: pop.value\n'
        + '      style: ProgressBarStyle {\n'
        + '        background: Rectangle { radius: 2; color: "lightgray"; border.color: "gray"; border.width: 1; implicitWidth: 200; implicitHeight: 24 }\n'
        + '        progress: Rectangle { color: "lightsteelblue"; border.color: "steelblue" }\n'
        + '      }\n'
        + '    }\n'
        + '    Text { objectName: "progressText"; text: pop.stateText }\n'
        + '  }\n'
        + '}\n', parentDlg, "progressPopup")
    popup.value = value
    popup.stateText = "state:" + cur + "/" + total
    popup.open()
    return popup
}
