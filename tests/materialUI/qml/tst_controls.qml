import QtQuick 2.7
import QtTest 1.1
import QtQuick.Controls 1.4 as Controls
import QtQuick.Controls 1.4
import QtCharts 2.0
import MaterialUI 1.0
import "ItemTree.js" as ItemTree

// The themed controls: sizes, looks by state, and what clicks and keys do.
Item {
    id: root
    width: 800
    height: 600

    Column {
        id: column
        x: 10
        y: 10
        spacing: 10

        Button { id: flatButton; text: "OK" }
        Button { id: raisedButton; text: "Raised"; elevation: 1 }
        Button { id: dialogButton; text: "OK"; context: "dialog" }
        Controls.Button { id: plainButton; text: "Plain"; style: ButtonStyle {} }
        CheckBox { id: checkBox; text: "Check" }
        RadioButton { id: radio; text: "Radio" }
        Switch { id: toggle }
        Slider { id: slider; width: 200 }
        TextField { id: field; width: 200; placeholderText: "Name" }
    }

    SignalSpy { id: checkSpy; target: checkBox; signalName: "clicked" }
    SignalSpy { id: radioSpy; target: radio; signalName: "clicked" }
    SignalSpy { id: buttonSpy; target: flatButton; signalName: "clicked" }

    TestCase {
        name: "Button"
        when: windowShown

        function background(button) {
            return ItemTree.child(button, "buttonBackground")
        }

        function test_minimumSizes() {
            verify(flatButton.width >= 88)
            compare(flatButton.height, 36)
            verify(dialogButton.width >= 64 && dialogButton.width < 88, dialogButton.width)
        }

        function test_flatButton() {
            var bg = background(flatButton)
            compare(bg.elevation, 0)
            compare(bg.backgroundColor.a, 0)
            mouseMove(flatButton, 10, 10)
            tryVerify(function() { return Math.abs(bg.tintColor.a - 0.05) < 0.01 }, 10000)
            mouseMove(root, 790, 590)
            tryVerify(function() { return bg.tintColor.a === 0 }, 10000)
            // white text on a dark background would vanish: a transparent
            // button is no dark button, its text takes the light palette
            verify(!flatButton.darkButton)
        }

        function test_raisedButtonPressAndDisable() {
            var bg = background(raisedButton)
            compare(bg.elevation, 1)
            verify(Qt.colorEqual(bg.backgroundColor, "white"))
            mousePress(raisedButton, 20, 10)
            compare(bg.elevation, 2)
            fuzzyCompare(bg.tintColor.a, 0.1, 0.01)
            mouseRelease(raisedButton, 20, 10)
            tryVerify(function() { return !bg.rippling }, 10000)
            raisedButton.enabled = false
            compare(bg.elevation, 0)
            fuzzyCompare(bg.backgroundColor.a, 0.12, 0.01)
            var label = ItemTree.child(raisedButton, "buttonLabel")
            fuzzyCompare(label.color.a, 0.26, 0.01)
            raisedButton.enabled = true
            compare(bg.elevation, 1)
        }

        function test_clickEmits() {
            buttonSpy.clear()
            mouseClick(flatButton)
            compare(buttonSpy.count, 1)
        }

        function test_focusRing() {
            var ink = ItemTree.child(dialogButton, "ink")
            dialogButton.forceActiveFocus()
            verify(dialogButton.activeFocus)
            verify(!ink.focused)
            raisedButton.forceActiveFocus()
            var raisedInk = ItemTree.child(raisedButton, "ink")
            verify(raisedInk.focused)
            compare(background(raisedButton).elevation, 2)
            root.forceActiveFocus()
        }

        function test_plainControlStyledAsRaised() {
            var bg = background(plainButton)
            compare(bg.elevation, 1)
            verify(Qt.colorEqual(bg.backgroundColor, "white"))
            verify(plainButton.width >= 88)
        }

        function test_textIsBody1() {
            var label = ItemTree.child(flatButton, "buttonLabel")
            compare(label.style, "body1")
            compare(label.text, "OK")
        }
    }

    TestCase {
        name: "CheckRadioSwitch"
        when: windowShown

        function test_checkBoxClick() {
            checkSpy.clear()
            checkBox.checked = false
            var ink = ItemTree.child(checkBox, "ink")
            mouseClick(ink)
            verify(checkBox.checked)
            compare(checkSpy.count, 1)
            fuzzyCompare(ink.color.a, 0.2, 0.01)
            mouseClick(ink)
            verify(!checkBox.checked)
            compare(checkSpy.count, 2)
            // the keyboard toggles as the Quick Controls box does
            checkBox.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(checkBox.checked)
            root.forceActiveFocus()
        }

        function test_checkBoxLook() {
            checkBox.checked = true
            var box = ItemTree.child(checkBox, "checkBoxIndicator")
            compare(box.width, 18)
            tryVerify(function() { return Qt.colorEqual(box.color, checkBox.color) }, 10000)
            tryCompare(ItemTree.child(checkBox, "checkMark"), "opacity", 1, 10000)
            checkBox.checked = false
            tryCompare(ItemTree.child(checkBox, "checkMark"), "opacity", 0, 10000)
            tryVerify(function() { return box.color.a === 0 }, 10000)
        }

        function test_radioButtonStaysChecked() {
            radioSpy.clear()
            radio.checked = false
            radio.canToggle = false
            var ink = ItemTree.child(radio, "ink")
            mouseClick(ink)
            verify(radio.checked)
            compare(radioSpy.count, 1)
            mouseClick(ink)
            verify(radio.checked)
            compare(radioSpy.count, 2)
            mouseClick(ItemTree.child(radio, "labelArea"))
            verify(radio.checked)
            compare(radioSpy.count, 3)
            radio.canToggle = true
            mouseClick(ink)
            verify(!radio.checked)
        }

        function test_switch() {
            compare(toggle.width, 40)
            compare(toggle.height, 22)
            toggle.checked = false
            mouseClick(toggle)
            verify(toggle.checked)
            // the handle slides over before the next click reads its place
            tryCompare(toggle.__panel.__handle, "x", 18, 10000)
            mouseClick(toggle)
            verify(!toggle.checked)
        }
    }

    TestCase {
        name: "SliderAndField"
        when: windowShown

        function test_sliderShowsValue() {
            slider.value = 0.25
            var found = false
            function look(item) {
                if (item.text !== undefined && item.text === "0.25")
                    found = true
                for (var i = 0; i < item.children.length; ++i)
                    look(item.children[i])
            }
            look(slider)
            verify(found)
        }

        function test_counterAndError() {
            field.characterLimit = 10
            field.text = "0123456789"
            verify(!field.hasError)
            field.text = "0123456789A"
            verify(field.hasError)
            var counter = ItemTree.child(field, "counter")
            compare(counter.text, "11 / 10")
            verify(counter.visible)
            var underline = ItemTree.child(field, "underline")
            tryVerify(function() { return Qt.colorEqual(underline.color, "#F44336") }, 10000)
            field.characterLimit = 0
            field.text = ""
            verify(!ItemTree.child(field, "counter").visible)
        }

        function test_placeholderAndTyping() {
            field.text = ""
            var placeholder = ItemTree.child(field, "placeholder")
            verify(placeholder.visible)
            compare(placeholder.text, "Name")
            mouseClick(field)
            verify(field.activeFocus)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(field.text, "ab")
            verify(!placeholder.visible)          // no floating label: hidden
            compare(ItemTree.child(field, "underline").height >= 1, true)
            field.floatingLabel = true
            verify(placeholder.visible)
            tryCompare(placeholder.font, "pixelSize", 12, 10000)
            field.floatingLabel = false
            field.helperText = "help"
            verify(ItemTree.child(field, "helperText").visible)
            field.helperText = ""
            field.text = ""
            root.forceActiveFocus()
        }
    }

    TabView {
        id: tabView
        x: 400
        y: 10
        width: 300
        height: 200
        Tab { id: tab0; title: "Zero"; Item {} }
        Tab { id: tab1; title: "One"; Item {} }
    }

    Action { id: action; name: "Open"; summary: "Open a file"; iconName: "file/open" }

    ChartView {
        id: chart
        x: 400
        y: 250
        width: 300
        height: 250
        xlabel: "Frequency"
        ylabel: "MTF"
        head: "Curve"
        LineSeries { XYPoint { x: 0; y: 1 } XYPoint { x: 1; y: 0 } }
    }

    TestCase {
        name: "TabActionChart"
        when: windowShown

        function test_tabClosing() {
            compare(tabView.count, 2)
            compare(tab1.index, 1)
            verify(tab1.__tabView === tabView)
            var refuse = function(close) { close.accepted = false }
            tab1.closing.connect(refuse)
            tab1.close()
            compare(tabView.count, 2)
            tab1.closing.disconnect(refuse)
            tab1.close()
            compare(tabView.count, 1)
            compare(tabView.getTab(0).title, "Zero")
        }

        function test_actionNames() {
            compare(action.text, "Open")
            compare(action.tooltip, "Open a file")
            action.text = "Save"
            compare(action.name, "Save")
            compare(action.iconSource.toString(), "icon://file/open")
            verify(action.visible)
            verify(!action.hasDividerAfter)
        }

        function test_chartTitles() {
            compare(chart.title, "Curve")
            var x = ItemTree.child(chart, "xTitle")
            var y = ItemTree.child(chart, "yTitle")
            compare(x.text, "Frequency")
            compare(y.text, "MTF")
            compare(y.rotation, -90)
            // titles sit in the margins around the plot area
            var xs = ItemTree.child(chart, "xTitleStrip")
            fuzzyCompare(xs.height, chart.height - chart.plotArea.y - chart.plotArea.height, 0.5)
            fuzzyCompare(ItemTree.child(chart, "yTitleStrip").width, chart.plotArea.x, 0.5)
            verify(Qt.colorEqual(chart.backgroundColor, Theme.dark.backgroundColor))
            verify(Qt.colorEqual(chart.titleColor, "white"))
        }
    }

    ChartView {
        id: legendChart
        x: 400
        y: 520
        width: 300
        height: 250
        seriesLegend: true
        ValueAxis { id: lax; min: 0; max: 2 }
        ValueAxis { id: lay; min: 0; max: 2 }
    }

    TestCase {
        name: "SeriesLegend"
        when: windowShown

        // A line and its dots share a name: the legend lists every name once,
        // in the colour of its series, whatever the order of the names.
        function test_legendEntriesFollowTheSeries() {
            var names = ["Y", "R", "G", "B"]
            for (var p = 0; p < names.length; ++p) {
                var line = legendChart.createSeries(ChartView.SeriesTypeLine, names[p], lax, lay)
                var dots = legendChart.createSeries(ChartView.SeriesTypeScatter, names[p], lax, lay)
                var colour = legendChart.channelColour(names[p])
                line.color = colour
                dots.color = colour
                line.append(0, p * 0.5)
                line.append(2, p * 0.5)
            }
            for (var t = 0; t < 50 && legendChart.legendEntries.length !== 4; ++t)
                wait(20)
            compare(legendChart.legendEntries.length, 4)
            compare(legendChart.legend.visible, false)
            var seen = []
            for (var i = 0; i < 4; ++i) {
                var entry = ItemTree.child(legendChart, "legendEntry" + i)
                verify(entry !== null)
                verify(seen.indexOf(entry.name) < 0)
                seen.push(entry.name)
                var series = null
                for (var k = 0; k < legendChart.count; ++k)
                    if (legendChart.series(k).name === entry.name) {
                        series = legendChart.series(k)
                        break
                    }
                verify(Qt.colorEqual(entry.colour, series.color), entry.name)
            }
            verify(Qt.colorEqual(legendChart.channelColour("R"), "red"))
            verify(Qt.colorEqual(legendChart.channelColour("G"), "green"))
            verify(Qt.colorEqual(legendChart.channelColour("B"), "blue"))
            compare(legendChart.channelColour("oecf"), "")
            legendChart.removeAllSeries()
            for (var u = 0; u < 50 && legendChart.legendEntries.length !== 0; ++u)
                wait(20)
            compare(legendChart.legendEntries.length, 0)
        }
    }
}
