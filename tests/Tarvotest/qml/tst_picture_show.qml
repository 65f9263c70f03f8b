import QtQuick 2.12
import QtTest 1.1
import "../../materialUI/qml/ItemTree.js" as ItemTree

// The start-up picture show: the first picture at once, each tick slides
// the next one in (wrapping to the first), a click pauses and resumes, and
// the window closes on the tenth tick or on its close label.
Item {
    id: root
    width: 400
    height: 300

    function openShow() {
        var comp = Qt.createComponent("qrc:/mainpage/Advertisement.qml")
        testCase.compare(comp.status, Component.Ready, comp.errorString())
        var show = comp.createObject(root)
        show.open()
        return show
    }

    function baseName(url) {
        var s = String(url)
        return s.substring(s.lastIndexOf("/") + 1)
    }

    TestCase {
        id: testCase
        name: "PictureShow"
        when: windowShown

        function test_slides_pauses_and_closes() {
            var show = openShow()
            compare(show.pictureCount, 3)
            var a = ItemTree.child(show.contentItem, "picA")
            var b = ItemTree.child(show.contentItem, "picB")
            compare(baseName(a.source), "a.png")
            compare(baseName(b.source), "B.png")
            verify(show.running)
            compare(ItemTree.child(show.contentItem, "countLabel").text, "10 秒")

            show.scroll()
            compare(show.countdown, 9)
            compare(show.front, b)
            compare(show.index, 1)
            show.scroll()
            compare(show.front, a)
            compare(baseName(a.source), "c.png")
            show.scroll()                        // after the last comes the first
            compare(baseName(show.front.source), "a.png")

            // A click on the pictures pauses the countdown, another resumes it.
            mouseClick(ItemTree.child(show.contentItem, "stage"), 5, 40)
            verify(!show.running)
            compare(show.countdown, 7)
            mouseClick(ItemTree.child(show.contentItem, "stage"), 5, 40)
            verify(show.running)

            while (show.countdown > 1)
                show.scroll()
            verify(show.visible)
            show.scroll()
            verify(!show.visible)
            verify(!show.running)
            show.destroy()
        }

        function test_close_label_ends_the_show() {
            var show = openShow()
            tryCompare(show, "visible", true)
            mouseClick(ItemTree.child(show.contentItem, "closeLabel"))
            verify(!show.visible)
            verify(!show.running)
            show.destroy()
        }
    }
}
