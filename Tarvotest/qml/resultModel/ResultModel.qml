import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// Frame of every result window: pictures and charts in the left column,
// result texts and tables in the right column, the date below them and the
// buttons that close all result windows of the page or save this one as a
// picture.
AppWindow {
    id: resultWin

    default property alias imgs: leftColumn.data
    property alias rightArea: rightColumn.data
    property alias chit: columns
    property var parentDlg
    property var setting
    property var vantor

    bFixed: true
    bLogo: false
    color: Global.backgroundLight ? Theme.light.backgroundColor : Theme.dark.backgroundColor

    // Saves both columns as PATH/FILENAME.EXT (the window title when
    // FILENAME is empty), on the window's background, before returning.
    function saveDlgToImage(path, ext, fileName) {
        var name = fileName !== undefined && fileName !== "" ? fileName : resultWin.title
        var target = path + "/" + name + "." + ext
        if (!svResVB.saveItemPicture(columns, target))
            console.error("result picture not saved: " + svResVB.lastError)
        return target
    }

    Column {
        spacing: Global.margin

        Row {
            id: columns
            objectName: "resultColumns"
            spacing: Global.margin

            Column {
                id: leftColumn
                objectName: "leftColumn"
                spacing: Global.margin
            }

            Column {
                id: rightColumn
                objectName: "rightColumn"
                spacing: Global.margin
            }
        }

        Text {
            objectName: "dateLabel"
            color: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor
            // Until the settings dialog's time label can be shared: the same
            // text, date, time and weekday.
            text: {
                var d = new Date()
                var days = [qsTr("星期天"), qsTr("星期一"), qsTr("星期二"), qsTr("星期三"), qsTr("星期四"),
                            qsTr("星期五"), qsTr("星期六")]
                return Qt.formatDateTime(d, "yyyy.MM.dd   hh:mm:ss") + "   " + days[d.getDay()]
            }
        }

        Row {
            spacing: Global.margin

            TARVO_Button {
                objectName: "closeAllButton"
                width: 100
                height: 20
                text: qsTr("关闭所有")
                onClicked: {
                    if (resultWin.parentDlg)
                        resultWin.parentDlg.releaseFigures()
                }
            }

            TARVO_Button {
                objectName: "cropButton"
                width: 100
                height: 20
                text: qsTr("截图")
                onClicked: {
                    var chosen = svResVB.chooseFolder(qsTr("截图"), "")
                    if (chosen !== "")
                        resultWin.saveDlgToImage(chosen, "bmp", "PageScreenshots")
                }
            }
        }
    }
}
