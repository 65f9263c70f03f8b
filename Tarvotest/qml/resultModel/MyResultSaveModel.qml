import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The save window that reports the end of its own save: "Save result
// finished!" after a save in which every file was written. A refused or
// failed save has already been reported by the result interface, with each
// file that failed and why: the window stays open for another try. Only the
// window that asked for the save reacts; another page's save window stays as
// it is.
ResultSaveModel {
    id: saveWin

    default property alias contents: contentsColumn.data
    property bool bClose: false
    property alias messageDialog: msgDlg
    // The text of the last failed save of this window (shown by the result
    // interface).
    property string lastFailure: ""

    signal closeResults()

    Column {
        id: contentsColumn
        spacing: Global.margin
    }

    MessageDlg {
        id: msgDlg
        objectName: "saveMessage"
        property bool bFinished: false
        onAccepted: {
            msgDlg.close()
            if (!msgDlg.bFinished)
                return
            saveWin.close()
            if (saveWin.bClose)
                saveWin.closeResults()
        }
    }

    Connections {
        target: ResultInterface
        function onSaveResultFinished(bClose) {
            if (!saveWin.m_bSaving)
                return
            saveWin.m_bSaving = false
            msgDlg.buttons = 1
            msgDlg.width = msgDlg.width * 1.5
            msgDlg.height = msgDlg.height * 1.2
            msgDlg.bFinished = true
            var leftOut = ResultInterface.lastLeftOut()
            msgDlg.msg = qsTr("Save result finished!") + (leftOut.length > 0 ? "\n" + leftOut.join("\n") : "")
            saveWin.bClose = bClose
            msgDlg.open()
        }
        function onSaveResultFailed(text) {
            if (!saveWin.m_bSaving)
                return
            saveWin.m_bSaving = false
            saveWin.lastFailure = text
        }
    }
}
