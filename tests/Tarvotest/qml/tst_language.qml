import QtQuick 2.12
import QtTest 1.1
import "qrc:/mainpage"
import "../../materialUI/qml/ItemTree.js" as ItemTree

// The language window and the texts that follow a language change at once.
Item {
    id: root
    width: 800
    height: 600

    ThumbView {
        id: view
        width: 650
        height: 400
        model: ListModel {}
    }

    SignalSpy { id: changed; target: translator; signalName: "languageChanged" }

    function menuTexts() {
        var out = []
        for (var i = 0; i < 3; ++i)
            out.push(ItemTree.child(view, "menuEntry" + i).children[0].text)
        return out
    }

    TestCase {
        name: "LanguageWindow"
        when: windowShown

        function openWindow() {
            var comp = Qt.createComponent("qrc:/mainpage/LanguageSetting.qml")
            compare(comp.status, Component.Ready, comp.errorString())
            var win = comp.createObject(root)
            win.open()
            waitForRendering(win.contentItem)
            return win
        }

        function test_single_click_changes_nothing_double_click_switches() {
            compare(menuTexts(), ["文件 ", "设置 ", "帮助 "])
            var win = openWindow()
            var english = ItemTree.child(win.contentItem, "language1")
            verify(english)
            mouseClick(english)
            wait(50)
            compare(changed.count, 0)
            verify(win.visible)

            mouseDoubleClickSequence(english)
            tryCompare(changed, "count", 1)
            verify(!win.visible)
            compare(menuTexts(), ["File ", "Setting ", "Help "])

            win = openWindow()
            mouseDoubleClickSequence(ItemTree.child(win.contentItem, "language0"))
            tryCompare(changed, "count", 2)
            compare(menuTexts(), ["文件 ", "设置 ", "帮助 "])
            win.destroy()
        }
    }
}
