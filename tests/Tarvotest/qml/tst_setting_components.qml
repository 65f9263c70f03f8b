import QtQuick 2.12
import QtTest 1.1
import "qrc:/colorset/ColorSet"
import "qrc:/graychartset/GrayChartSet"
import "qrc:/gdcwbase"
import "qrc:/commonSetArea"
import "qrc:/tvlineset"
import "qrc:/fovset/FovSet"
import "qrc:/settingpage"
import "qrc:/distortset/DistortSet"
import "qrc:/colorset/ColorSet/ColorLayout.js" as Layout
import "qrc:/settingjs/setting.js" as SetJs
import "../../materialUI/qml/ItemTree.js" as ItemTree

// Editing rules of the block editors and fields, the unit lists of the
// result tables, the date text and the field-of-view refusals.
Item {
    id: root
    width: 900
    height: 700

    ListModel { id: colours }
    ListModel { id: densities }

    Item {
        id: colourArea
        width: 600
        height: 300
        SigleColorBlock { model: colours }
    }
    Item {
        id: densityArea
        y: 310
        width: 600
        height: 40
        SingleDensityBlock { model: densities }
    }
    NumberField { id: numberField; y: 360; objectName: "exposure"; label: "exposure" }

    QtObject { id: plainSetting; property real spaceLen: 0 }
    QtObject { id: sizedSetting; property real spaceLen: 5.5 }

    Component { id: tableComp; TableModel {} }
    Component { id: table2Comp; TableModel2 {} }
    Component { id: metricComp; TvLineMetricShow {} }
    Component { id: fovComp; FovSet {} }
    Component { id: densityComp; DensitySetting {} }
    Component { id: exposureComp; ISOSensityBase {} }
    QtObject { id: exposureSetting; property real incidentLux: 120.5; property real aperture: 2.8; property real shotTime: 0.025 }

    // A settings object that records the density loads asked of it.
    QtObject {
        id: densityStub
        property int densityType: 0
        property int stepType: -1
        property var backDensityFile: []
        property var calls: []
        property bool failFiles: false
        signal densityOKChanged()
        signal densityFailedChanged()
        function checkBackDensity() { backDensityFile = ["old_a.txt", "old_b.txt"] }
        function inputDensityFromDefault() { calls.push("default") }
        function inputDenstyFromProfile() {
            calls.push("profile")
            if (failFiles)
                densityFailedChanged()
            else
                densityOKChanged()
        }
        function inputBackDensity(i) { calls.push("back" + i); densityOKChanged() }
    }

    function typeInto(input, text) {
        mouseClickAt(input)
        input.selectAll()
        testCase.keyClick(Qt.Key_Backspace)
        for (var i = 0; i < text.length; ++i)
            testCase.keyClick(text.charAt(i))
    }

    function mouseClickAt(item) {
        testCase.mouseClick(item)
    }

    TestCase {
        id: testCase
        name: "SettingComponents"
        when: windowShown

        function test_colour_layout_places_blocks_row_by_row() {
            var list = [["1", "2", "3"], ["4", "5", "6"]]
            Layout.layoutColours(colours, list, 5, 7, 600, 300)
            compare(colours.count, 35)
            // block 9: row 1, column 1 of 7; blocks (600-30-10)/7 wide, (300-20-10)/5 high
            var b = colours.get(8)
            fuzzyCompare(b.lMargin, (560 / 7) + 5, 1e-9)
            fuzzyCompare(b.tMargin, (270 / 5) + 5, 1e-9)
            compare(b.blkNo, "9")
            compare([colours.get(1).valR, colours.get(1).valG, colours.get(1).valB], ["4", "5", "6"])
            compare(colours.get(2).valR, "0")
            Layout.layoutDensities(densities, [["0.05"], ["0.23"]], 6, 19, 600, 40)
            compare(densities.count, 6)
            compare(densities.get(0).blkNo, "19")
            compare(densities.get(5).blkNo, "24")
            compare(densities.get(1).valDen, "0.23")
        }

        function test_block_values_follow_the_editing_rules() {
            Layout.layoutColours(colours, [["10", "20", "30"]], 4, 6, 600, 300)
            Layout.layoutDensities(densities, [["0.05"]], 6, 19, 600, 40)
            wait(50)
            var red = ItemTree.child(ItemTree.child(colourArea, "colorBlock0"), "value_valR")
            var cases = [
                { typed: "300", shown: "0" },
                { typed: "-1", shown: "0" },
                { typed: "255", shown: "255" },
                { typed: "12", shown: "12" },
                { typed: "abc", shown: "abc" }    // not a number: passed on, read as 0 later
            ]
            for (var i = 0; i < cases.length; ++i) {
                typeInto(red, cases[i].typed)
                compare(red.text, cases[i].shown, "typed " + cases[i].typed)
                compare(colours.get(0).valR, cases[i].shown, "model after " + cases[i].typed)
            }
            // An emptied value becomes "0" when the field loses the focus.
            typeInto(red, "")
            compare(red.text, "")
            var green = ItemTree.child(ItemTree.child(colourArea, "colorBlock0"), "value_valG")
            mouseClickAt(green)
            compare(red.text, "0")
            compare(colours.get(0).valR, "0")

            var den = ItemTree.child(ItemTree.child(densityArea, "densityBlock0"), "value_valDen")
            typeInto(den, "-0.5")
            compare(den.text, "0")
            typeInto(den, "1.25")
            compare(densities.get(0).valDen, "1.25")
            // Densities have no upper bound.
            typeInto(den, "300")
            compare(densities.get(0).valDen, "300")

            var exposure = ItemTree.child(numberField, "input")
            typeInto(exposure, "-1")
            compare(numberField.text, "0")
            typeInto(exposure, "0.8")
            compare(numberField.text, "0.8")
        }

        function test_unit_list_follows_the_settings() {
            SetPageDtOffer.SaveShowSetting([["1"], ["2", "4"]])
            compare(SetPageDtOffer.GetPageData([]), 4)
            var plain = tableComp.createObject(root, { "setting": plainSetting })
            compare(plain.unitModel, ["Cycle/Pixel", "LW/PH", "LP/PH"])
            compare(plain.unitIndex, 2)
            var sized = tableComp.createObject(root, { "setting": sizedSetting })
            compare(sized.unitModel.length, 5)
            compare(sized.unitIndex, 4)
            SetPageDtOffer.SaveShowSetting([["3"]])
            plain.refreshUnits()
            compare(plain.unitIndex, 1)
            plain.destroy()
            sized.destroy()
        }

        function test_plain_table_needs_matching_lists() {
            var t = table2Comp.createObject(root, { "titles": ["a", "b"], "roles": ["x", "y", "z"], "colwidths": [10, 20, 30] })
            t.cols = 3
            compare(t.table.columnCount, 0)
            t.titles = ["a", "b", "c"]
            t.createTable()
            compare(t.table.columnCount, 3)
            compare(t.tableWdith, 60)
            t.destroy()
        }

        function test_metric_grid_marks_missing_values() {
            var m = metricComp.createObject(root, { "metric": ["0.41", "0.52", "0.63"] })
            compare(ItemTree.child(m, "metric2").text, "mtf20: 0.63")
            compare(ItemTree.child(m, "metric3").text, "mtf20P: -")
            m.destroy()
        }

        function test_density_sources_and_their_own_outcome() {
            Profile.type = 2
            Profile.patchType = 3
            var area = densityComp.createObject(root)
            area.setting = densityStub
            var list = ItemTree.child(area, "densityList")
            compare(list.count, 5)
            compare(list.textAt(4), "之前的密度:old_b.txt")
            compare(densityStub.calls, ["default"])
            compare(densityStub.stepType, 3)
            list.activated(4)
            compare(densityStub.calls[1], "back1")
            compare(densityStub.densityType, 4)
            compare(ItemTree.child(area, "densityMessage").text, "密度输入完成！")
            // A failed load of this area returns the list to the built-in values.
            densityStub.failFiles = true
            list.currentIndex = 2
            list.activated(2)
            compare(densityStub.calls[2], "profile")
            compare(ItemTree.child(area, "densityMessage").text, "密度输入错误，请确认！！")
            compare(densityStub.densityType, 0)
            compare(list.currentIndex, 0)
            // A failure signalled outside this area's own load changes nothing here.
            ItemTree.child(area, "densityMessage").text = ""
            densityStub.densityFailedChanged()
            compare(ItemTree.child(area, "densityMessage").text, "")
            area.destroy()
        }

        function test_correction_only_needs_every_coefficient_of_its_order() {
            var comp = Qt.createComponent("qrc:/distortset/DistortSet/CorrOnlyIntrface.qml")
            var win = comp.createObject(root)
            win.curType = 5
            ItemTree.child(win.contentItem, "h1").text = "0.1"
            win.setOk()
            var incomplete = null
            for (var i = 0; i < win.data.length; ++i)
                if (win.data[i].objectName === "incomplete")
                    incomplete = win.data[i]
            verify(incomplete)
            verify(incomplete.visible)
            compare(incomplete.msg, "5阶 参数未填写完整！！！")
            incomplete.close()
            compare(win.coefficients(), null)
            ItemTree.child(win.contentItem, "h2").text = "-0.02"
            compare(win.coefficients(), [["0.1"], ["-0.02"]])
            win.curType = 0
            compare(win.coefficients(), null)
            win.destroy()
        }

        function test_exposure_rows_show_the_setting_and_take_no_edit() {
            var rows = exposureComp.createObject(root, { "y": 400, "setting": exposureSetting })
            wait(50)
            var shown = { "incidentLux": "120.50", "aperture": "2.80", "shotTime": "0.025" }
            for (var key in shown) {
                var field = ItemTree.child(rows, "iso_" + key)
                verify(field, key)
                compare(field.text, shown[key], key)
                typeInto(ItemTree.child(field, "input") || field, "7")
                compare(field.text, shown[key], "typed into " + key)
            }
            rows.destroy()
        }

        function test_date_text() {
            // 1 January 2025 was a Wednesday.
            compare(SetJs.getCurDate(new Date(2025, 0, 1, 9, 5, 7)), "2025.01.01   09:05:07   星期三")
            compare(SetJs.getCurDate(new Date(2026, 11, 20, 23, 59, 30)), "2026.12.20   23:59:30   星期天")
        }

        function test_field_of_view_refusals() {
            // Scale card: distance, then both scale values when asked for.
            SetPageDtOffer.setSignalIndex(1)
            var page = fovComp.createObject(root)
            var cases = [
                { dist: "", calc: false, hor: "", ver: "", ok: false, note: "distance" },
                { dist: "0", calc: false, hor: "", ver: "", ok: false, note: "distance" },
                { dist: "-3", calc: false, hor: "", ver: "", ok: false, note: "distance" },
                { dist: "400", calc: true, hor: "100", ver: "", ok: false, note: "vertical" },
                { dist: "400", calc: true, hor: "0", ver: "80", ok: false, note: "horizontal" },
                { dist: "400", calc: true, hor: "100", ver: "80", ok: true, note: "" },
                { dist: "250", calc: false, hor: "", ver: "", ok: true, note: "" }
            ]
            for (var i = 0; i < cases.length; ++i) {
                var c = cases[i]
                page.reset()
                page.setup()
                ItemTree.child(page, "distance").text = c.dist
                if (c.calc) {
                    mouseClickAt(ItemTree.child(page, "calcButton"))
                    ItemTree.child(page, "horizontal").text = c.hor
                    ItemTree.child(page, "vertical").text = c.ver
                }
                compare(page.submitButtonCallBack(), c.ok, "case " + i)
                var names = ["distance", "horizontal", "vertical"]
                for (var n = 0; n < names.length; ++n)
                    compare(ItemTree.child(page, names[n]).note, names[n] === c.note ? "输入参数有误" : "",
                            "note of " + names[n] + " in case " + i)
            }
            page.destroy()

            // Angle card: the smallest angle must be above 0.
            SetPageDtOffer.setSignalIndex(0)
            page = fovComp.createObject(root)
            verify(ItemTree.child(page, "minAngle").visible)
            ItemTree.child(page, "minAngle").text = "0"
            compare(page.submitButtonCallBack(), false)
            ItemTree.child(page, "minAngle").text = "20"
            compare(page.submitButtonCallBack(), true)
            page.destroy()
        }
    }
}
