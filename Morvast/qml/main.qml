import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Controls 2.2 as QC2
import QtQuick.Layouts 1.3
import QtQuick.Dialogs 1.2
import com.tarvtest.morvast 1.0

ApplicationWindow {
    id: window
    objectName: "morvastWindow"
    visible: true
    // Opens at its minimum size: a window manager would grow a smaller one
    // to it right after it shows.
    width: minimumWidth
    height: minimumHeight
    minimumWidth: 666
    minimumHeight: 666
    title: qsTr("Morvast")

    style: ApplicationWindowStyle {
        background: Rectangle { color: "#f0fafa" }
    }

    // Thresholds of both frame kinds. The black frame counts a pixel above
    // darkValue as a dark-list defect and one above brightValue as a bright
    // one; the white frame counts pixels below its own pair.
    QtObject {
        id: params
        property bool isAllBlack: true
        property int darkValue: 250
        property int brightValue: 60
        property int whiteDarkValue: 60
        property int whiteBrightValue: 250
    }

    Morvast {
        id: morvast
    }

    // Longest listing per defect list: more lines freeze the text area.
    readonly property int listingLimit: 10000

    // The file shown (its URL); the analysis reads the file itself.
    property url shownFile: ""

    // The view gets the picture from the tester's own provider, made on a
    // worker thread at the size of the view.
    function showFile(url) {
        shownFile = url
        var text = String(url)
        image.source = text === "" ? "" : "image://tester/" + encodeURIComponent(text)
    }

    function clearFile() {
        shownFile = ""
        image.source = ""
    }

    function pointLines(count, getter) {
        var lines = []
        var n = Math.min(count, listingLimit)
        for (var i = 0; i < n; ++i)
            lines.push(String(getter(i)))
        return lines
    }

    // Runs the scan of the shown image and fills the result pop-up.
    // Returns false when there is no loaded image to analyse.
    function analyse() {
        if (image.status !== Image.Ready)
            return false
        resultPopup.open()
        var ok = params.isAllBlack
                ? morvast.qmlBlackDeadPixelAnalysis(shownFile, params.brightValue, params.darkValue)
                : morvast.qmlWhiteDeadPixelAnalysis(shownFile, params.whiteBrightValue, params.whiteDarkValue)
        resultText.text = ""
        if (!ok) {
            resultText.append(qsTr("分析失败: ") + ts.language + morvast.qmlGetErrorText())
            return true
        }
        var darkLabel = qsTr("坏点数量:") + ts.language
        var brightLabel = qsTr("亮点数量:") + ts.language
        var darkCount = morvast.qmlGetDarkNumber()
        var brightCount = morvast.qmlGetBrightNumber()
        var lines = [darkLabel + darkCount]
        lines = lines.concat(pointLines(darkCount, morvast.qmlGetDarkPoint))
        lines.push(brightLabel + brightCount)
        lines = lines.concat(pointLines(brightCount, morvast.qmlGetBrightPoint))
        resultText.append(lines.join("\n"))
        return true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 36
            spacing: 36
            TesterButton {
                objectName: "openButton"
                text: qsTr("打开文件") + ts.language
                baseColor: Qt.rgba(71 / 255, 164 / 255, 165 / 255, 1.0)
                onClicked: {
                    var last = morvast.qmlGetLastFilePath()
                    if (last !== "")
                        fileDialog.folder = last
                    fileDialog.open()
                }
            }
            TesterButton {
                objectName: "clearButton"
                text: qsTr("清除文件") + ts.language
                baseColor: Qt.rgba(228 / 255, 125 / 255, 105 / 255, 1.0)
                onClicked: window.clearFile()
            }
        }

        Rectangle {
            id: imageArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Qt.rgba(234 / 255, 244 / 255, 244 / 255, 1.0)

            Image {
                id: image
                objectName: "image"
                anchors.fill: parent
                asynchronous: true
                cache: false
                fillMode: Image.PreserveAspectFit
                // Made at the size it is shown at, never decoded larger.
                sourceSize.width: imageArea.width
                sourceSize.height: imageArea.height
            }

            Text {
                id: statusText
                objectName: "statusText"
                anchors.centerIn: parent
                font.bold: true
                color: "#c5c5c5"
                text: {
                    switch (image.status) {
                    case Image.Loading: return qsTr("图像加载中...") + ts.language
                    case Image.Ready: return ""
                    case Image.Error: return qsTr("图像加载失败,请托入有效文件!") + ts.language
                    default: return qsTr("将您的文件拖放在这里") + ts.language
                    }
                }
            }

            DropArea {
                anchors.fill: parent
                onDropped: {
                    if (drop.hasUrls && drop.urls.length > 0)
                        window.showFile(drop.urls[0])
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 36
            spacing: 36
            TesterButton {
                objectName: "settingsButton"
                text: qsTr("参数设置") + ts.language
                baseColor: Qt.rgba(255 / 255, 130 / 255, 71 / 255, 1.0)
                onClicked: settingsDialog.open()
            }
            TesterButton {
                objectName: "analyseButton"
                text: qsTr("分析") + ts.language
                baseColor: Qt.rgba(71 / 255, 164 / 255, 165 / 255, 1.0)
                onClicked: window.analyse()
            }
        }
    }

    ComboBox {
        id: languageBox
        objectName: "languageBox"
        anchors.top: parent.top
        anchors.right: parent.right
        width: 32
        visible: false
        model: ["ZH", "EN"]
        currentIndex: 0
        onActivated: ts.setLanguage(index)
    }

    FileDialog {
        id: fileDialog
        title: "Please choose a file"
        nameFilters: ["Image Files (*.jpg *.png *.bmp)"]
        onAccepted: {
            morvast.qmlSetLastFilePath(fileDialog.fileUrl.toString())
            window.showFile(fileDialog.fileUrl)
        }
    }

    Dialog {
        id: settingsDialog
        objectName: "settingsDialog"
        title: qsTr("参数设置") + ts.language

        // The fields show the pair of the frame kind chosen in the dialog.
        function fillThresholds(black) {
            darkField.text = black ? params.darkValue : params.whiteDarkValue
            brightField.text = black ? params.brightValue : params.whiteBrightValue
        }

        // An empty field (parseInt gives NaN) keeps the threshold it had.
        function fieldValue(text, current) {
            var v = parseInt(text)
            return isNaN(v) ? current : Math.max(0, Math.min(255, v))
        }

        function confirm() {
            var black = blackRadio.checked
            if (black) {
                params.darkValue = fieldValue(darkField.text, params.darkValue)
                params.brightValue = fieldValue(brightField.text, params.brightValue)
            } else {
                params.whiteDarkValue = fieldValue(darkField.text, params.whiteDarkValue)
                params.whiteBrightValue = fieldValue(brightField.text, params.whiteBrightValue)
            }
            params.isAllBlack = black
            settingsDialog.close()
        }

        onVisibleChanged: {
            if (visible) {
                blackRadio.checked = params.isAllBlack
                whiteRadio.checked = !params.isAllBlack
                fillThresholds(params.isAllBlack)
            }
        }

        contentItem: Rectangle {
            // As large as its row needs in the current language (the English
            // labels are longer), at least the original 550 x 88.
            implicitWidth: Math.max(550, settingsRow.implicitWidth + 12)
            implicitHeight: Math.max(88, settingsRow.implicitHeight + 12)
            color: "white"

            RowLayout {
                id: settingsRow
                anchors.fill: parent
                anchors.margins: 6
                spacing: 12

                ExclusiveGroup { id: kindGroup }

                // A titled group: its width follows its title and rows alone,
                // so a language switch cannot start a loop of sizes.
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: 4
                    Label { text: qsTr("检测类型选择") + ts.language }
                    ColumnLayout {
                        Layout.leftMargin: 8
                        RadioButton {
                            id: blackRadio
                            objectName: "blackRadio"
                            text: qsTr("全黑") + ts.language
                            exclusiveGroup: kindGroup
                            checked: true
                            onClicked: settingsDialog.fillThresholds(true)
                        }
                        RadioButton {
                            id: whiteRadio
                            objectName: "whiteRadio"
                            text: qsTr("全白") + ts.language
                            exclusiveGroup: kindGroup
                            onClicked: settingsDialog.fillThresholds(false)
                        }
                    }
                }

                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: 4
                    Label { text: qsTr("阈值设置") + ts.language }
                    Grid {
                        Layout.leftMargin: 8
                        columns: 2
                        spacing: 6
                        verticalItemAlignment: Grid.AlignVCenter
                        Label { text: qsTr("坏点阈值(默认值):") + ts.language }
                        TextField {
                            id: darkField
                            objectName: "darkField"
                            maximumLength: 3
                            width: 48
                            validator: IntValidator { bottom: 0; top: 255 }
                        }
                        Label { text: qsTr("亮点阈值(默认值):") + ts.language }
                        TextField {
                            id: brightField
                            objectName: "brightField"
                            maximumLength: 3
                            width: 48
                            validator: IntValidator { bottom: 0; top: 255 }
                        }
                    }
                }

                Column {
                    spacing: 12
                    Layout.alignment: Qt.AlignVCenter
                    TesterButton {
                        objectName: "confirmButton"
                        text: qsTr("确认") + ts.language
                        onClicked: settingsDialog.confirm()
                    }
                    TesterButton {
                        objectName: "cancelButton"
                        text: qsTr("取消") + ts.language
                        baseColor: Qt.rgba(228 / 255, 125 / 255, 105 / 255, 1.0)
                        onClicked: settingsDialog.close()
                    }
                }
            }
        }
    }

    QC2.Popup {
        id: resultPopup
        objectName: "resultPopup"
        x: window.width / 4
        y: window.height / 4
        width: window.width / 2
        height: window.height / 2
        modal: true
        focus: true
        closePolicy: QC2.Popup.CloseOnEscape | QC2.Popup.CloseOnPressOutside
        enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0 } }

        QC2.ScrollView {
            anchors.fill: parent
            clip: true
            QC2.TextArea {
                id: resultText
                objectName: "resultText"
                font.pixelSize: 12
                font.bold: true
                font.wordSpacing: 3
                selectByMouse: true
                // A refusal names the file: a line longer than the pop-up
                // wraps (anywhere, for a path has no blanks), so that the
                // reason reads whole instead of scrolling its start away.
                wrapMode: TextEdit.Wrap
            }
        }
    }
}
