import QtQuick 2.7
import QtQuick.Window 2.3
import QtTest 1.1
import MaterialUI 1.0
import "ItemTree.js" as ItemTree

// The program's windows: the dialog-like AppWindow that follows its content
// and the modal message box.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: smallWindow
        AppWindow {
            title: "small"
            Rectangle { objectName: "content"; width: 300; height: 200; color: "teal" }
        }
    }

    Component {
        id: wideWindow
        AppWindow {
            title: "wide"
            Rectangle { objectName: "content"; width: 2000; height: 200; color: "orange" }
        }
    }

    Component {
        id: tallWindow
        AppWindow {
            title: "tall"
            buttons: [
                TARVO_Button { objectName: "okButton"; text: "OK" }
            ]
            Rectangle { objectName: "content"; width: 300; height: 3000; color: "navy" }
        }
    }

    Component {
        id: messageComponent
        MessageDlg { msg: "Overwrite the result file?" }
    }

    TestCase {
        name: "AppWindow"
        when: windowShown

        function test_hugsFittingContent() {
            var win = createTemporaryObject(smallWindow, root)
            verify(!win.visible)
            win.open()
            tryCompare(win, "visible", true)
            tryCompare(win, "width", 300 + 2 * Global.margin, 10000)
            tryCompare(win, "height", 200 + 2 * Global.margin, 10000)
            verify(!ItemTree.child(win.contentItem, "hBar").visible)
            verify(!ItemTree.child(win.contentItem, "vBar").visible)
            compare(ItemTree.child(win.contentItem, "buttonArea").height, 0)
            win.close()
            verify(!win.visible)
        }

        // The window never shows at the minimum size first: it has its
        // content's size at the moment it becomes visible, before any timer
        // or event runs (a page that starts a long run right after opening
        // would otherwise stay tiny until the run ends).
        function test_showsAtItsContentSizeAtOnce() {
            var win = createTemporaryObject(smallWindow, root)
            var shownAt = []
            win.visibleChanged.connect(function() {
                if (win.visible)
                    shownAt.push([win.width, win.height])
            })
            win.open()
            compare(shownAt.length, 1)
            compare(shownAt[0][0], 300 + 2 * Global.margin)
            compare(shownAt[0][1], 200 + 2 * Global.margin)
            win.close()
        }

        function test_wideContentScrolls() {
            var win = createTemporaryObject(wideWindow, root)
            win.open()
            tryCompare(win, "visible", true)
            var viewport = ItemTree.child(win.contentItem, "viewport")
            compare(viewport.width, Screen.desktopAvailableWidth - 32)
            if (Screen.desktopAvailableWidth === 1920)
                compare(viewport.width, 1888)
            var hBar = ItemTree.child(win.contentItem, "hBar")
            verify(hBar.visible)
            fuzzyCompare(hBar.size, 2000 / viewport.width, 1e-9)
            verify(!ItemTree.child(win.contentItem, "vBar").visible)
            // Ctrl + wheel scrolls the content sideways
            var column = ItemTree.child(win.contentItem, "contentColumn")
            compare(column.x, 0)
            tryVerify(function() { return win.active || win.visible }, 10000)
            mouseWheel(viewport, 100, 100, 0, -120, Qt.NoButton, Qt.ControlModifier)
            verify(column.x < 0, column.x)
            win.initScrollBar()
            compare(column.x, 0)
            win.close()
        }

        function test_tallContentWithButtons() {
            var win = createTemporaryObject(tallWindow, root)
            win.open()
            tryCompare(win, "visible", true)
            var viewport = ItemTree.child(win.contentItem, "viewport")
            compare(viewport.height, Screen.desktopAvailableHeight - 100)
            var vBar = ItemTree.child(win.contentItem, "vBar")
            verify(vBar.visible)
            var area = ItemTree.child(win.contentItem, "buttonArea")
            verify(area.height >= 20)
            compare(area.width, viewport.width)
            var column = ItemTree.child(win.contentItem, "contentColumn")
            mouseWheel(viewport, 50, 50, 0, -120)
            verify(column.y < 0, column.y)
            mouseWheel(viewport, 50, 50, 0, 120)
            compare(column.y, 0)
            win.close()
        }

        function test_flags() {
            var win = createTemporaryObject(smallWindow, root, { bDomal: true, bFixed: true })
            compare(win.modality, Qt.ApplicationModal)
            verify(win.flags & Qt.MSWindowsFixedSizeDialogHint)
            win.bDomal = false
            win.bFixed = false
            compare(win.modality, Qt.NonModal)
            verify(win.flags & Qt.WindowTitleHint)
            verify(!(win.flags & Qt.MSWindowsFixedSizeDialogHint))
            compare(win.color, "#ffffff")
            compare(win.nextButtonText, "Next")
            compare(win.negetiveButtonText, "Cancel")
        }
    }

    TestCase {
        name: "MessageDlg"
        when: windowShown

        function test_twoButtons() {
            var dlg = createTemporaryObject(messageComponent, root)
            compare(dlg.modality, Qt.ApplicationModal)
            compare(dlg.title, "Prompt")
            compare(dlg.idFlag, -1)
            verify(!dlg.visible)
            var accepted = 0, rejected = 0
            dlg.accepted.connect(function() { ++accepted })
            dlg.rejected.connect(function() { ++rejected })
            dlg.open()
            tryCompare(dlg, "visible", true)
            var column = ItemTree.child(dlg.contentItem, "column")
            compare(dlg.width, column.width + 2 * Global.margin)
            compare(column.width, 200)
            var row = ItemTree.child(dlg.contentItem, "buttonRow")
            compare(row.x, 200 - 140 - Global.margin)
            var reject = ItemTree.child(dlg.contentItem, "rejectButton")
            var accept = ItemTree.child(dlg.contentItem, "acceptButton")
            verify(reject.visible)
            // right to left: reject at the right end, accept to its left
            verify(reject.x > accept.x)
            compare(ItemTree.child(reject, "caption").text, "Cancel")
            compare(ItemTree.child(accept, "caption").text, "OK")
            mouseClick(reject)
            compare(rejected, 1)
            compare(accepted, 0)
            verify(!dlg.visible)
            dlg.open()
            tryCompare(dlg, "visible", true)
            mouseClick(accept)
            compare(accepted, 1)
            verify(!dlg.visible)
            // open and close alone emit nothing
            dlg.open()
            dlg.close()
            compare(accepted, 1)
            compare(rejected, 1)
        }

        function test_oneButton() {
            var dlg = createTemporaryObject(messageComponent, root, { buttons: 1 })
            dlg.open()
            tryCompare(dlg, "visible", true)
            verify(!ItemTree.child(dlg.contentItem, "rejectButton").visible)
            var row = ItemTree.child(dlg.contentItem, "buttonRow")
            compare(row.x, 200 - 70)
            var accept = ItemTree.child(dlg.contentItem, "acceptButton")
            compare(row.x + accept.x + accept.width, 200)
            dlg.close()
        }

        function test_centredAndWrapped() {
            var dlg = createTemporaryObject(messageComponent, root)
            var sentence = "A very long message that has to wrap, as the box grows no wider than the screen"
                    + " and then goes on to the next line. "
            dlg.msg = sentence.repeat(30)
            fuzzyCompare(dlg.x, (Screen.desktopAvailableWidth - dlg.width) / 2, 1)
            fuzzyCompare(dlg.y, (Screen.desktopAvailableHeight - dlg.height) / 2, 1)
            var text = ItemTree.child(dlg.contentItem, "message")
            verify(text.lineCount > 1)
            verify(text.width <= Screen.desktopAvailableWidth - 80)
            verify(text.width > (Screen.desktopAvailableWidth - 80) / 2)
            verify(!text.truncated)
            compare(text.wrapMode, Text.Wrap)
        }

        // A line that fits the screen is not wrapped: the box is as wide as it.
        function test_asWideAsItsLongestLine() {
            var dlg = createTemporaryObject(messageComponent, root)
            dlg.msg = "short\nresult_photo_summary.csv not saved: No space left on device (the disk is full)\nend"
            var text = ItemTree.child(dlg.contentItem, "message")
            compare(text.lineCount, 3)
            verify(text.width > 300)
            verify(!text.truncated)
        }
    }
}
