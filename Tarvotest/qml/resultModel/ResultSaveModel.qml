import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The window that asks whether to save a result: the folder (by default
// "Results/" beside the photograph) and the file-name prefix (by default the
// photograph's base name). "是" or Enter makes the folder and emits
// reSvSignal; the page that opened the window then saves.
ApplicationWindow {
    id: root

    default property alias optional: upperContent.data
    property alias popPar: contentColumn
    property string m_strOriPicPath: ""
    property alias folder: folderInput.text
    property alias prefix: prefixInput.text
    property alias closeAfterSave: closeBox.checked
    // True from the moment this window asked for a save until the result
    // interface answered it: each save belongs to the window that asked.
    property bool m_bSaving: false

    signal reSvSignal(var folderSet, var fileNmSet, bool clAfterSv)
    signal cancel()

    title: qsTr("是否保存结果？")
    color: Qt.rgba(0.94, 0.94, 0.94, 1)
    visible: false
    width: contentColumn.width + 2 * Global.margin
    height: contentColumn.height + 2 * Global.margin
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2

    function open() {
        root.show()
    }

    function close() {
        root.cancel()
        root.hide()
    }

    // Proposes the folder and prefix from the photograph's path.
    function init() {
        var t = imgOffer.imgPath
        var i = t.lastIndexOf("/")
        var j = t.lastIndexOf(".")
        if (j <= i)
            j = t.length
        folderInput.text = t.substring(0, i + 1) + "Results/"
        prefixInput.text = t.substring(i + 1, j)
        m_strOriPicPath = t
    }

    // Makes the folder and asks the page to save. A folder that is not an
    // absolute path, cannot be made or cannot be written saves nothing: the
    // operator is told which folder and why, and may choose another one
    // (the field then shows it; it is never left empty).
    // Returns whether the save was asked for.
    function doSomething() {
        var folder = svResVB.createFolder(folderInput.text)
        if (folder === "") {
            var other = svResVB.offerOtherFolder(svResVB.lastError,
                                                 m_strOriPicPath.substring(0, m_strOriPicPath.lastIndexOf("/")))
            if (other !== "")
                folderInput.text = other
            return false
        }
        folderInput.text = folder
        svResVB.setPrefixNm(prefixInput.text)
        ResultInterface.setImgPath(m_strOriPicPath)
        root.m_bSaving = true
        root.reSvSignal(folder, prefixInput.text, closeBox.checked)
        return true
    }

    Component.onCompleted: init()

    FocusScope {
        // Sized, not anchored: an anchored only child makes the window's
        // content item rewrite its own flags while its size is evaluated,
        // a binding loop once a language switch evaluates every text again.
        width: parent.width
        height: parent.height
        focus: true
        Keys.onReturnPressed: root.doSomething()
        Keys.onEnterPressed: root.doSomething()

        Column {
            id: contentColumn
            objectName: "contentColumn"
            x: Global.margin
            y: Global.margin
            spacing: 2 * Global.margin

            Rectangle {
                objectName: "upperArea"
                visible: upperContent.childrenRect.width > 0
                width: upperContent.childrenRect.width > 0 ? upperContent.childrenRect.width + 20 : 340
                height: visible ? upperContent.childrenRect.height + 20 : 0
                color: Qt.rgba(0.8, 0.8, 0.8, 1)
                border.color: "black"
                border.width: 1

                Item {
                    id: upperContent
                    x: 10
                    y: 10
                    width: childrenRect.width
                    height: childrenRect.height
                }
            }

            GroupBox {
                CheckBox {
                    id: closeBox
                    objectName: "closeAfterSave"
                    text: qsTr("保存后关闭结果")
                    checked: false
                }
            }

            Text {
                text: qsTr("保存路径 (路径创建成功则非空):")
                font.bold: true
            }

            Row {
                spacing: Global.margin

                TARVO_TextInput {
                    id: folderInput
                    objectName: "folderInput"
                    width: 300
                    height: 20
                }

                TARVO_Button {
                    objectName: "browseButton"
                    width: 80
                    height: 20
                    text: qsTr("浏览...")
                    onClicked: {
                        var chosen = svResVB.chooseFolder(qsTr("浏览..."), folderInput.text)
                        if (chosen !== "")
                            folderInput.text = chosen + "/Results/"
                    }
                }
            }

            Text {
                text: qsTr("存储文件名前缀设置:      （回车将保存）")
                font.bold: true
            }

            TARVO_TextInput {
                id: prefixInput
                objectName: "prefixInput"
                width: 300
                height: 20
            }

            Item {
                width: Math.max(390, 220)
                height: 60

                Column {
                    anchors.right: parent.right
                    width: 220
                    spacing: Global.margin

                    Text {
                        text: root.title
                        font.bold: true
                        font.pointSize: Qt.application.font.pointSize * 1.2
                    }

                    Row {
                        spacing: Global.margin

                        TARVO_Button {
                            objectName: "yesButton"
                            width: 100
                            height: 20
                            text: qsTr("是")
                            onClicked: root.doSomething()
                        }

                        TARVO_Button {
                            objectName: "noButton"
                            width: 100
                            height: 20
                            text: qsTr("否")
                            onClicked: root.close()
                        }
                    }
                }
            }
        }
    }
}
