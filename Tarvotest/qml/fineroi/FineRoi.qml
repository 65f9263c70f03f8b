import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/finecontrols"
import "qrc:/fineroi/FineFit.js" as FineFit

// The fine-adjustment window of one ROI: the move pad, the ROI crop with its
// margin and the chart mask over the ROI, the dialog's own buttons, and
// extra rows under them.
AppWindow {
    id: fine
    objectName: "fineRoi"

    property alias btnArea: btnColumn.children
    default property alias contentOther: extColumn.data
    property var imgSrc
    property alias ratio: imgArea.srcRatio
    property Component maskComp
    property alias bScaleCornor: pad.bCornor
    property alias maskloader: maskLoader
    property alias picture: roiImage
    property alias pad: pad
    property var setting
    property var vantor

    signal notifyCornorClick(var cornor, int index)
    signal notifyScaleClick(var index)
    signal notifyMoveClick(var index)
    signal notifyActualy(var index)

    bFixed: true
    bDomal: false
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2

    function updateImg() {
        roiImage.source = ""
        roiImage.source = fine.imgSrc ? fine.imgSrc : ""
    }

    onMaskCompChanged: maskLoader.sourceComponent = maskComp
    onNotifyMoveClick: RoiImgOffer.fineRoi(0, index)
    onNotifyScaleClick: RoiImgOffer.fineRoi(1, index)
    onNotifyActualy: RoiImgOffer.setActualy(index)
    onNotifyCornorClick: console.log("click cornor btns")

    contrainer: [Column {
        spacing: Global.margin

        Row {
            id: mainRow
            spacing: Global.margin

            Rectangle {
                id: padArea
                objectName: "padArea"
                width: pad.width + 2 * Global.margin
                height: pad.height + 2 * Global.margin
                border.color: Qt.rgba(0.1, 0.1, 0.1, 0.5)
                border.width: 1
                radius: 2
                color: Theme.primaryDarkColor

                FineCtl {
                    id: pad
                    objectName: "finePad"
                    x: Global.margin
                    y: Global.margin
                    btnWidth: 40
                    btnHeight: 20
                    onMoveWhole: fine.notifyMoveClick(index)
                    onMoveScale: fine.notifyScaleClick(index)
                    onMoveCornor: fine.notifyCornorClick(cornor, index)
                    onActualy: fine.notifyActualy(index)
                }
            }

            Rectangle {
                id: imgArea
                objectName: "imgArea"
                property real srcRatio: -1
                readonly property var fit: FineFit.fitPicture(width, Global.margin, roiImage.sourceSize.width,
                                                              roiImage.sourceSize.height)
                width: padArea.height
                height: padArea.height
                border.color: Qt.rgba(0.1, 0.1, 0.1, 0.5)
                border.width: 1
                radius: 2
                color: Theme.primaryDarkColor
                onFitChanged: srcRatio = fit.srcRatio

                Image {
                    id: roiImage
                    objectName: "roiImage"
                    cache: false
                    anchors.centerIn: parent
                    width: imgArea.fit.width
                    height: imgArea.fit.height
                }

                Loader {
                    id: maskLoader
                    objectName: "maskLoader"
                    z: 1
                    readonly property real inset: imgArea.srcRatio > 0 ? RoiImgOffer.padding * imgArea.srcRatio : 0
                    anchors {
                        fill: roiImage
                        leftMargin: inset
                        rightMargin: inset
                        topMargin: inset
                        bottomMargin: inset
                    }
                }
            }

            Rectangle {
                id: ctlArea
                objectName: "controlArea"
                width: btnColumn.width + 2 * Global.margin
                height: padArea.height
                clip: true
                border.color: Qt.rgba(0.1, 0.1, 0.1, 0.5)
                border.width: 1
                radius: 2
                color: Theme.primaryDarkColor

                Column {
                    id: btnColumn
                    x: Global.margin
                    y: Global.margin
                    spacing: Global.margin
                }
            }
        }

        Rectangle {
            id: extArea
            objectName: "extensionArea"
            width: mainRow.width
            height: extColumn.height < 10 ? 0 : extColumn.height + 2 * Global.margin
            color: Theme.backgroundColor

            Column {
                id: extColumn
                x: Global.margin
                y: Global.margin
                spacing: Global.margin
            }
        }
    }]
}
