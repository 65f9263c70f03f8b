import QtQuick 2.7
import QtTest 1.1
import MaterialUI 1.0
import "ItemTree.js" as ItemTree

// The arrow scroll bar that moves a viewport's content, its arrows, the
// small inputs and views, and the popup dialog.
Item {
    id: root
    width: 800
    height: 600

    Item {
        id: viewport
        x: 10
        y: 10
        width: 200
        height: 300
        clip: true

        Rectangle { id: content; width: 200; height: 600; color: "lightsteelblue" }
        MouseArea { id: filler; anchors.fill: parent; acceptedButtons: Qt.NoButton }

        UI_ScrollBar {
            id: vBar
            attachItem: viewport
            size: content.height / viewport.height
        }
    }

    TestCase {
        name: "UIScrollBar"
        when: windowShown

        function thumb() { return ItemTree.child(vBar, "thumb") }

        function init() {
            vBar.visible = true
            content.height = 600
            vBar.initScroll()
        }

        function test_geometry() {
            compare(vBar.width, 20)
            compare(vBar.height, 300)
            compare(vBar.x, 180)
            compare(thumb().height, 130)     // (300 - 40) / 2
            compare(thumb().width, 16)
            compare(thumb().x, 2)
            compare(ItemTree.child(vBar, "endArrow").y, 280)
        }

        function test_wheelOnTrack() {
            var track = ItemTree.child(vBar, "track")
            mouseWheel(track, 10, 200, 0, -120)
            compare(vBar.position, 13)       // (260 - 130) / 10
            mouseWheel(track, 10, 200, 0, 120)
            compare(vBar.position, 0)
            mouseWheel(track, 10, 200, 0, 120)
            compare(vBar.position, 0)        // clamped at the start
            for (var i = 0; i < 15; ++i)
                mouseWheel(track, 10, 200, 0, -120)
            compare(vBar.position, 130)      // clamped at the end of the track
        }

        function test_contentFollowsThumb() {
            compare(content.y, 0)
            vBar.scroll(-120)
            compare(vBar.position, 13)
            fuzzyCompare(content.y, -13 / 130 * (2 - 1) * 300, 1e-9)
            for (var i = 0; i < 10; ++i)
                vBar.scroll(-120)
            // the end of the track shows the end of the content
            compare(vBar.position, 130)
            fuzzyCompare(content.y, -300, 1e-9)
            compare(content.y + content.height, viewport.height)
            // anchored children keep their places
            compare(filler.y, 0)
            compare(vBar.y, 0)
            vBar.initScroll()
            compare(content.y, 0)
        }

        function test_arrowsAndTrackClicks() {
            mouseClick(ItemTree.child(vBar, "startArrow"))
            compare(vBar.position, 0)
            mouseClick(ItemTree.child(vBar, "endArrow"))
            compare(vBar.position, 2)
            mouseClick(ItemTree.child(vBar, "startArrow"))
            compare(vBar.position, 0)
            var track = ItemTree.child(vBar, "track")
            mouseClick(track, 10, 200)       // after the thumb's start
            compare(vBar.position, 13)
            mouseClick(track, 10, 5)         // before it
            compare(vBar.position, 0)
            mouseClick(track, 10, 200, Qt.RightButton)
            compare(vBar.position, 13)
        }

        function test_dragThumb() {
            var t = thumb()
            mouseDrag(t, 8, 10, 0, 60)
            verify(vBar.position > 0)
            mouseDrag(t, 8, 10, 0, 1000)
            compare(vBar.position, 130)
            fuzzyCompare(content.y, -300, 1e-9)
        }

        function test_invisibleBarIgnoresScroll() {
            vBar.visible = false
            vBar.scroll(-120)
            compare(vBar.position, 0)
            vBar.visible = true
            vBar.scroll(-120)
            compare(vBar.position, 13)
            vBar.scroll(120)
            compare(vBar.position, 0)
        }

        function test_contentShrinks() {
            for (var i = 0; i < 10; ++i)
                vBar.scroll(-120)
            compare(vBar.position, 130)
            content.height = 450                // size 1.5: thumb 173.3, track end 86.7
            fuzzyCompare(vBar.position, 260 - 260 / 1.5, 1e-6)
            fuzzyCompare(content.y, -150, 1e-6)
        }

        function test_horizontalBar() {
            var host = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\n"
                                          + "Item { width: 300; height: 100; clip: true; "
                                          + "Rectangle { width: 900; height: 100 } "
                                          + "UI_ScrollBar { attachItem: parent; bHScroll: true; bSpace: true; size: 3 } }",
                                          root, "hhost")
            var bar = host.children[1]
            compare(bar.height, 20)
            compare(bar.width, 280)         // room for the other bar at the right
            compare(bar.y, 80)
            compare(ItemTree.child(bar, "thumb").width, (280 - 40) / 3)
            bar.scroll(-120)
            fuzzyCompare(bar.position, (240 - 80) / 10, 1e-9)
            verify(host.children[0].x < 0)
            compare(host.children[0].y, 0)
            host.destroy()
        }
    }

    Arrow { id: upArrow; x: 300; y: 10; dir: 0 }
    Arrow { id: rightArrow; x: 330; y: 10; dir: 1 }

    TestCase {
        name: "Arrow"
        when: windowShown

        function test_paintsTriangle() {
            waitForRendering(upArrow)
            var img = grabImage(upArrow)
            // background: dark grey; triangle: light
            var corner = img.pixel(1, 1)
            var inside = img.pixel(10, 12)
            verify(corner.r < 0.5, "corner " + corner)
            verify(inside.r > 0.5, "inside " + inside)
            // pointing up: the row above the apex is background, the base row is filled wide
            verify(img.pixel(10, 3).r < 0.5)
            verify(img.pixel(7, 14).r > 0.5)
            var right = grabImage(rightArrow)
            verify(right.pixel(8, 10).r > 0.5)
            verify(right.pixel(17, 10).r < 0.5)
            verify(right.pixel(10, 2).r < 0.5)
        }
    }

    MyInput { id: myInput; x: 300; y: 50; width: 100 }
    ScrollView {
        id: smallView
        x: 300
        y: 100
        viewWidth: 80
        viewHeight: 40
        content: [
            Rectangle { width: 200; height: 30; color: "red" },
            Rectangle { width: 200; height: 30; color: "blue" }
        ]
    }
    MyScrollBar { id: frameBar; contentItem: smallView; bHScroll: true; x: 300; y: 150 }
    ArrowButton { id: arrowButton; x: 300; y: 200; width: 40; elevation: 1; dir: 2 }

    TestCase {
        name: "SmallPieces"
        when: windowShown

        function test_myInput() {
            var label = ItemTree.child(myInput, "label")
            var field = ItemTree.child(myInput, "input")
            verify(label.visible && field.visible)   // both at start
            myInput.text = "42"
            mouseClick(label)
            verify(!label.visible)
            verify(field.activeFocus)
            compare(myInput.text, "42")             // a value set from outside is kept
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_7)
            keyClick(Qt.Key_Return)
            verify(label.visible)
            verify(!field.visible)
            compare(label.text, "427")
            mouseClick(label)
            compare(field.text, "427")
            keyClick(Qt.Key_Return)
        }

        function test_scrollViewCutsContent() {
            compare(smallView.width, 80)
            compare(smallView.height, 40)
            compare(smallView.content.length, 2)
            compare(smallView.content[1].y, 30 + Global.margin)
        }

        function test_frameBar() {
            compare(frameBar.width, 80)
            compare(frameBar.height, 20)
            verify(Qt.colorEqual(frameBar.border.color, "#795548"))
            verify(Qt.colorEqual(frameBar.color, "#000000"))
            frameBar.bHScroll = false
            compare(frameBar.width, 20)
            compare(frameBar.height, 40)
        }

        function test_arrowButton() {
            compare(arrowButton.height, 36)
            compare(arrowButton.elevation, 1)
        }
    }

    Dialog {
        id: dialog
        text: "Message"
        Rectangle { width: 100; height: 40; color: "green" }
    }

    SignalSpy { id: rejectSpy; target: dialog; signalName: "rejected" }

    TestCase {
        name: "Dialog"
        when: windowShown

        function test_hiddenAtStart() {
            verify(!dialog.showing)
            verify(!dialog.visible)
        }

        function test_sizeAndLabels() {
            dialog.open()
            tryCompare(dialog, "visible", true)
            compare(dialog.width, 270)                   // content 100 + 32 < 270
            verify(!ItemTree.child(dialog, "titleLabel").visible)  // no title
            verify(ItemTree.child(dialog, "textLabel").visible)
            dialog.title = "Title"
            verify(ItemTree.child(dialog, "titleLabel").visible)
            compare(ItemTree.child(dialog, "titleLabel").style, "title")
            dialog.title = ""
            dialog.close()
            compare(dialog.nextButtonText, "下一步")
            compare(dialog.positiveButtonText, "确定")
            compare(dialog.negetiveButtonText, "取消")
            var wide = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\n"
                                          + "Dialog { Rectangle { width: 400; height: 20 } }", root, "wide")
            compare(wide.width, 432)
            wide.hasActions = false
            compare(ItemTree.child(wide, "actionRow").height, 0)
            wide.destroy()
        }

        function test_escapeRejectsOnce() {
            rejectSpy.clear()
            dialog.open()
            verify(dialog.showing)
            tryCompare(dialog, "opacity", 1, 10000)
            verify(dialog.activeFocus)
            keyClick(Qt.Key_Escape)
            verify(!dialog.showing)
            compare(rejectSpy.count, 1)
            tryCompare(dialog, "visible", false, 10000)
            keyClick(Qt.Key_Escape)
            compare(rejectSpy.count, 1)
        }

        function test_verticalOffset() {
            dialog.open()
            tryCompare(dialog.anchors, "verticalCenterOffset", -10, 10000)
            dialog.close()
            tryCompare(dialog.anchors, "verticalCenterOffset", dialog.height / -3 - 20, 10000)
        }
    }
}
