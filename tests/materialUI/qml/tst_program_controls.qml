import QtQuick 2.7
import QtTest 1.1
import MaterialUI 1.0
import "ItemTree.js" as ItemTree

// The program's own controls: push button, click-to-edit box, progress bar,
// message list, and the two layouts of the extras.
Item {
    id: root
    width: 800
    height: 600

    TARVO_Button { id: button; x: 10; y: 10; text: "Go" }
    SignalSpy { id: buttonSpy; target: button; signalName: "clicked" }

    TARVO_TextInput { id: input; x: 10; y: 40; width: 100; text: "12" }
    TARVO_TextInput { id: intInput; x: 10; y: 70; width: 100; text: "5"; validator: IntValidator { bottom: 0; top: 100 } }
    TARVO_TextInput { id: lockedInput; x: 10; y: 100; width: 100; text: "7"; benable: false }
    SignalSpy { id: editSpy; target: input; signalName: "tarvoEditingFinished" }
    SignalSpy { id: intSpy; target: intInput; signalName: "tarvoEditingFinished" }

    TARVO_ProgressBar { id: progress; x: 10; y: 130 }

    TARVO_ScrollListArea { id: list; x: 200; y: 10; height: 100 }

    TestCase {
        name: "TarvoButton"
        when: windowShown

        function test_pressLookAndClick() {
            compare(button.width, 50)
            compare(button.height, 20)
            compare(button.border.color, "#a3a3a3")
            verify(button.gradient !== null)
            mousePress(button)
            verify(button.gradient === null)
            verify(Qt.colorEqual(button.color, "#D1D1D1"))
            mouseRelease(button)
            verify(button.gradient !== null)
            buttonSpy.clear()
            mouseClick(button)
            compare(buttonSpy.count, 1)
            compare(ItemTree.child(button, "caption").text, "Go")
        }
    }

    TestCase {
        name: "TarvoTextInput"
        when: windowShown

        function test_restShowsLabel() {
            input.text = "12"
            verify(input.labelVisible)
            verify(!input.inputVisible)
            compare(ItemTree.child(input, "label").text, "12")
            input.text = "34"
            compare(ItemTree.child(input, "label").text, "34")
        }

        function test_clickEditEnter() {
            input.text = "12"
            editSpy.clear()
            mouseClick(ItemTree.child(input, "label"))
            verify(input.inputVisible)
            verify(!input.labelVisible)
            verify(ItemTree.child(input, "input").activeFocus)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_3)
            compare(input.text, "123")
            keyClick(Qt.Key_Return)
            verify(input.labelVisible)
            verify(!input.inputVisible)
            compare(ItemTree.child(input, "label").text, "123")
            compare(editSpy.count, 1)
        }

        function test_focusLossFinishes() {
            editSpy.clear()
            input.setFocus()
            verify(input.inputVisible)
            verify(!input.labelVisible)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_9)
            root.forceActiveFocus()
            verify(input.labelVisible)
            compare(editSpy.count, 1)
            compare(ItemTree.child(input, "label").text, input.text)
        }

        function test_enterWaitsForValidText() {
            intSpy.clear()
            mouseClick(ItemTree.child(intInput, "label"))
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_0)   // 500: above the top
            keyClick(Qt.Key_Return)
            verify(intInput.inputVisible)
            compare(intSpy.count, 0)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Return)
            verify(!intInput.inputVisible)
            compare(intSpy.count, 1)
            compare(ItemTree.child(intInput, "label").text, "50")
        }

        function test_disabledInputShowsButDoesNotEdit() {
            mouseClick(ItemTree.child(lockedInput, "label"))
            verify(lockedInput.inputVisible)
            var field = ItemTree.child(lockedInput, "input")
            compare(field.text, "7")
            verify(!field.enabled)
            keyClick(Qt.Key_1)
            compare(lockedInput.text, "7")
            lockedInput.text = "8"
            compare(field.text, "8")
        }
    }

    TestCase {
        name: "TarvoProgressBar"
        when: windowShown

        function test_halfway() {
            compare(progress.width, 160)
            compare(progress.height, 20)
            compare(progress.minimumValue, 0)
            compare(progress.maximumValue, 1)
            progress.value = 0.5
            tryCompare(ItemTree.child(progress, "percentText"), "text", "50%")
            tryCompare(ItemTree.child(progress, "progressFill"), "width", (160 - 6) / 2)
            compare(ItemTree.child(progress, "progressFill").height, 20 - 6)
            progress.value = 1
            tryCompare(ItemTree.child(progress, "percentText"), "text", "100%")
            progress.value = 0
            tryCompare(ItemTree.child(progress, "progressFill"), "width", 0)
        }
    }

    TestCase {
        name: "TarvoScrollListArea"
        when: windowShown

        function test_linesFromModel() {
            list.model.append({ msg: "first" })
            list.model.append({ msg: "second" })
            var view = ItemTree.child(list, "listView")
            tryCompare(view, "count", 2)
            compare(list.model.get(1).msg, "second")
            for (var i = 0; i < 20; ++i)
                list.model.append({ msg: "line " + i })
            tryCompare(view, "count", 22)
            list.model.clear()
        }
    }

    Item {
        id: flowHost
        x: 400
        y: 200
        width: 300
        height: 300

        ColumnFlow {
            id: flow
            width: 300
            columnWidth: 100
            model: 5
            delegate: Rectangle {
                height: [50, 20, 30, 10, 40][index]
                color: "steelblue"
            }
        }
    }

    TestCase {
        name: "Layouts"
        when: windowShown

        function items() {
            var list = []
            for (var i = 0; i < flow.children.length; ++i)
                if (flow.children[i].height !== undefined && flow.children[i].color !== undefined)
                    list.push(flow.children[i])
            return list
        }

        function test_columnFlow() {
            compare(flow.columns, 3)
            var it = items()
            compare(it.length, 5)
            // first row across the three columns
            compare(it[0].x, 0)
            compare(it[1].x, 100)
            compare(it[2].x, 200)
            compare(it[0].width, 100)
            // fourth goes under the shortest column (the second, 20 high)
            compare(it[3].x, 100)
            compare(it[3].y, 20)
            // fifth: columns are now 50, 30, 30 high: the first of the short ones
            compare(it[4].x, 100)
            compare(it[4].y, 30)
            compare(flow.contentHeight, 70)
            compare(flow.height, 70)
        }

        function test_columnFlowTooNarrow() {
            var f = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\n"
                                       + "ColumnFlow { width: 99; columnWidth: 100; model: 2; "
                                       + "delegate: Rectangle { height: 10 } }", root, "narrow")
            compare(f.columns, 0)
            compare(f.contentHeight, 0)
            f.width = 200
            compare(f.columns, 2)
            compare(f.contentHeight, 10)
            f.destroy()
        }

        function test_automaticGrid_data() {
            return [
                // more room than delegates: one column per delegate
                { tag: "roomy", width: 1000, cell: 100, spacing: 10, n: 3, columns: 3 },
                // 4 fit, but (400 - 4*90)/5 = 8 < 10: one column fewer
                { tag: "tight", width: 400, cell: 90, spacing: 10, n: 6, columns: 3 },
                // 4 fit with spacing (440 - 400)/5 = 8 >= 8
                { tag: "fits", width: 440, cell: 100, spacing: 8, n: 6, columns: 4 },
                // nothing fits: one column
                { tag: "narrow", width: 50, cell: 100, spacing: 0, n: 3, columns: 1 }
            ]
        }

        function test_automaticGrid(data) {
            var host = Qt.createQmlObject("import QtQuick 2.7\nItem { width: " + data.width + "; height: 400 }",
                                          root, "gridHost")
            var grid = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\n"
                                          + "AutomaticGrid { cellWidth: " + data.cell + "; cellHeight: 20; "
                                          + "minColumnSpacing: " + data.spacing + "; model: " + data.n + "; "
                                          + "Rectangle { width: " + data.cell + "; height: 20 } }",
                                          host, "grid")
            compare(grid.columns, data.columns)
            var s = (data.width - data.columns * data.cell) / (data.columns + 1)
            if (s < data.spacing / 2)
                s = data.spacing / 2
            fuzzyCompare(grid.columnSpacing, s, 1e-9)
            fuzzyCompare(grid.width, data.width - 2 * s, 1e-9)
            host.destroy()
        }
    }

    TestCase {
        name: "ImageAverage"
        when: windowShown

        function test_averageOfEveryFifthPixel() {
            // Every fifth pixel (the fifth, tenth, ...) is #204060, all the
            // others red: only the sampled ones may count.
            var url = Qt.resolvedUrl("every_fifth.png")
            var img = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\nImage {}", root, "avg")
            img.source = url
            tryVerify(function() { return img.averageColor.b > 0.3 }, 10000)
            fuzzyCompare(img.averageColor.r, 0x20 / 255, 0.002)
            fuzzyCompare(img.averageColor.g, 0x40 / 255, 0.002)
            fuzzyCompare(img.averageColor.b, 0x60 / 255, 0.002)
            compare(img.averageColor.a, 1)
            var circle = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\nCircleImage {}", root, "circle")
            circle.source = url
            tryCompare(circle, "status", Image.Ready)
            compare(circle.width, 10)
            tryVerify(function() { return circle.averageColor.b > 0.3 }, 10000)
            fuzzyCompare(circle.averageColor.g, 0x40 / 255, 0.002)
            img.destroy()
            circle.destroy()
        }
    }
}
