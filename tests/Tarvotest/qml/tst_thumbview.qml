import QtQuick 2.12
import QtTest 1.1
import "qrc:/mainpage"
import "../../materialUI/qml/ItemTree.js" as ItemTree

// The thumbnail area: six tiles a page, one dot a page, the name a click
// reports, and the right click on a custom chart.
Item {
    id: root
    width: 800
    height: 600

    ListModel { id: rows }

    ThumbView {
        id: view
        width: 650
        height: 600
        model: rows
    }

    SignalSpy { id: chosen; target: view; signalName: "signalIndex" }

    function fill(n, folder) {
        rows.clear()
        for (var i = 0; i < n; ++i) {
            var name = "chart" + (i < 10 ? "0" : "") + i
            rows.append({ "url": folder + "/" + name + ".png", "txt": name })
        }
        view.nSelect = 0
        view.changeModel()
    }

    // The tiles of the page shown, in their order.
    function tiles() {
        var grid = ItemTree.child(view, "thumbGrid")
        grid.forceLayout()
        var out = []
        for (var i = 0; i < grid.count; ++i)
            out.push(grid.itemAtIndex(i).children[0])
        return out
    }

    function dots() {
        var repeater = ItemTree.child(view, "dotRepeater")
        ItemTree.child(view, "dots").forceLayout()
        var out = []
        for (var i = 0; i < repeater.count; ++i)
            out.push(repeater.itemAt(i))
        return out
    }

    TestCase {
        name: "ThumbPaging"
        when: windowShown

        function init() {
            chosen.clear()
        }

        function test_pages_of_six() {
            var cases = [
                { n: 0, dots: 0, firstPage: 0 },
                { n: 1, dots: 1, firstPage: 1 },
                { n: 6, dots: 1, firstPage: 6 },
                { n: 7, dots: 2, firstPage: 6 },
                { n: 13, dots: 3, firstPage: 6 }
            ]
            for (var i = 0; i < cases.length; ++i) {
                var c = cases[i]
                fill(c.n, testAnswers.appDir + "/Charts/8")
                wait(0)
                compare(view.pageCount, c.dots, "dots for " + c.n)
                compare(dots().length, c.dots, "dot items for " + c.n)
                compare(view.pageModel.count, c.firstPage, "first page for " + c.n)
                compare(tiles().length, c.firstPage, "tiles for " + c.n)
            }
        }

        function test_third_dot_shows_the_thirteenth_alone() {
            fill(13, testAnswers.appDir + "/Charts/8")
            wait(0)
            mouseClick(dots()[2])
            wait(0)
            compare(view.nSelect, 2)
            compare(view.pageModel.count, 1)
            compare(tiles()[0].label, "chart12")
            mouseClick(dots()[0])
            wait(0)
            compare(view.pageModel.count, 6)
            compare(tiles()[0].label, "chart00")
        }

        function test_click_reports_position_on_page_and_base_name() {
            fill(13, testAnswers.appDir + "/Charts/8")
            rows.setProperty(6, "url", testAnswers.appDir + "/some.dir/a.b.png")
            wait(0)
            mouseClick(dots()[1])
            wait(0)
            mouseClick(tiles()[0])
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], 0)
            compare(chosen.signalArguments[0][1], "a.b")
            mouseClick(tiles()[2])
            compare(chosen.signalArguments[1][0], 2)
            compare(chosen.signalArguments[1][1], "chart08")
        }

        function test_right_click_removes_a_custom_chart_only_when_confirmed() {
            var folder = testAnswers.appDir + "/Charts/8"
            fill(2, folder)
            compare(tiles()[0].label, "chart00")
            wait(0)
            // Not the custom family: a right click does nothing.
            mouseClick(tiles()[0], 5, 5, Qt.RightButton)
            compare(testAnswers.questions, 0)
            compare(rows.count, 2)

            Profile.type = 8
            testAnswers.answer = false
            mouseClick(tiles()[0], 5, 5, Qt.RightButton)
            compare(testAnswers.questions, 1)
            compare(rows.count, 2, "refused: the chart stays")
            compare(view.pageModel.count, 2)

            testAnswers.answer = true
            mouseClick(tiles()[1], 5, 5, Qt.RightButton)
            compare(testAnswers.questions, 2)
            compare(rows.count, 1)
            compare(view.pageModel.count, 1)
            compare(tiles()[0].label, "chart00")
            compare(chosen.count, 0)
        }
    }
}
