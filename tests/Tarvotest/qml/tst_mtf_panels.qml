import QtQuick 2.12
import QtTest 1.1
import com.FreqUnits 1.0
import "qrc:/mtfset" as Set
import "qrc:/mtfresult" as Result
import "qrc:/commonSetArea"
import "qrc:/settingpage"
import "qrc:/esfrsetting"

// The edge panels of the setting folders and of the result pages are one
// implementation: fed the same figures they show the same items and texts.
// Every unit chooser and unit text offers FreqUnits' units in its order.
Item {
    id: root
    width: 900
    height: 700

    // A curve object as the MTF page hands it over: four figures a list
    // (R, G, B, Y) in its current unit.
    QtObject {
        id: curve
        property int unit: 0
        property var mtf30: [0.21, 0.22, 0.23, 0.24]
        property var mtf50: [0.125, 0.1249, 0.13, 0.5]
        property var mtf30P: [0.3, 0.31, 0.32, 0.33]
        property var mtf50P: [0.2, 0.19, 0.18, 0.17]
        property var nqmtf: [0.05, 0.06, 0.07, 0.08]
    }
    // An edge result with its rise and chromatic-aberration readings.
    QtObject {
        id: edge
        property real rise: 2.345
        property real lcaArea: 0.5
        property real lcaAreaPrecent: 1.25
        property real lcaCr: 0.75
        property real lcaCrPre: 2.5
        property real rgCrShift: 0.1
        property real bgCrShift: -0.2
        property real rgCrShiftPre: 0.3
        property real bgCrShiftPre: -0.4
        property real rgXShift: 0.05
        property real bgXShift: -0.06
    }
    QtObject { id: plainSetting; property real spaceLen: 0; property int pixelType: 0; property int unit: 4 }
    QtObject { id: sizedSetting; property real spaceLen: 5.5; property int pixelType: 2; property int unit: 2 }

    Component { id: setTable; Set.SFRMtfTable {} }
    Component { id: resultTable; Result.SFRMtfTable {} }
    Component { id: setEsf; Set.EsfTableShow {} }
    Component { id: resultEsf; Result.EsfTableShow {} }
    Component { id: setFit; Set.FitEdge {} }
    Component { id: resultFit; Result.FitEdge {} }
    Component { id: setInfo; Set.RoiInfo {} }
    Component { id: resultInfo; Result.RoiInfo {} }
    Component { id: unitTable; TableModel {} }
    Component { id: showSetting; ShowSetting {} }
    Component { id: esfrRight; EsfrSfrRight {} }

    TestCase {
        name: "MtfPanels"
        when: windowShown

        function findChild(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findChild(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        // The chooser texts in their order.
        function entries(box) {
            var out = []
            for (var i = 0; i < box.count; ++i)
                out.push(box.textAt(i))
            return out
        }

        // What ITEM shows: every visible item below it with its place, size,
        // text, colours and picture.
        function look(item) {
            var out = []
            function walk(it, path) {
                for (var i = 0; i < it.children.length; ++i) {
                    var c = it.children[i]
                    if (!c.visible)
                        continue
                    var line = [path + "/" + i, c.x, c.y, c.width, c.height]
                    for (var k in { text: 0, color: 0, source: 0, font: 0, currentText: 0 }) {
                        if (c[k] !== undefined)
                            line.push(k + "=" + (k === "font" ? c.font.pixelSize + "," + c.font.bold : String(c[k])))
                    }
                    if (c.border !== undefined)
                        line.push("border=" + c.border.width + "," + c.border.color)
                    out.push(line.join(" "))
                    walk(c, path + "/" + i)
                }
            }
            out.push([item.width, item.height].join(" "))
            walk(item, "")
            return out
        }

        function test_panels_show_the_same_data() {
            return [
                { tag: "SFRMtfTable", set: setTable, result: resultTable },
                { tag: "EsfTableShow", set: setEsf, result: resultEsf },
                { tag: "FitEdge", set: setFit, result: resultFit },
                { tag: "RoiInfo", set: setInfo, result: resultInfo }
            ]
        }

        function test_panels_show_the_same(data) {
            var a = data.set.createObject(root)
            var b = data.result.createObject(root)
            verify(a !== null && b !== null, data.tag)
            if (data.tag === "SFRMtfTable") {
                a.setting = plainSetting
                b.setting = plainSetting
                b.page = curve
                wait(0)   // the remembered unit reaches the curve object
                a.updateTable(curve)
                b.refresh()
                compare(a.rows, [curve.mtf30, curve.mtf50, curve.mtf30P, curve.mtf50P, curve.nqmtf])
            } else if (data.tag === "EsfTableShow") {
                a.updateTable(edge)
                b.page = edge
                b.refresh()
            } else if (data.tag === "RoiInfo") {
                var info = { imgWidth: 240, imgHeight: 180, roiWidth: 100, roiHeight: 90, angle: 5.125 }
                for (var p in info) {
                    a[p] = info[p]
                    b[p] = info[p]
                }
            }
            var shown = look(a)
            verify(shown.length > 1, data.tag)
            compare(look(b), shown, data.tag)
            a.destroy()
            b.destroy()
        }

        function test_mtf_table_offers_freq_units_data() {
            return [
                { tag: "no pixel size", setting: plainSetting },
                { tag: "pixel size", setting: sizedSetting }
            ]
        }

        // Both tables offer FreqUnits' list, start on the remembered unit's
        // entry, and an entry sets its unit on the curve object.
        function test_mtf_table_offers_freq_units(data) {
            var set = setTable.createObject(root, { "setting": data.setting })
            var result = resultTable.createObject(root, { "setting": data.setting, "page": curve })
            set.updateTable(curve)
            wait(0)   // the remembered unit is applied once the setting is known
            var offered = FreqUnits.offeredNames(data.setting.spaceLen)
            var units = FreqUnits.offeredUnits(data.setting.spaceLen)
            for (var t = 0; t < 2; ++t) {
                var box = findChild(t === 0 ? set : result, "unitChooser")
                compare(entries(box), offered, data.tag)
                compare(box.currentIndex, FreqUnits.entryOf(data.setting.unit, data.setting.spaceLen))
                for (var i = 0; i < offered.length; ++i) {
                    box.currentIndex = i
                    box.activated(i)
                    compare(curve.unit, units[i])
                    compare(FreqUnits.unitOfName(box.currentText), units[i])
                }
            }
            curve.unit = 0
            set.destroy()
            result.destroy()
        }

        function test_other_unit_lists_are_freq_units() {
            SetPageDtOffer.SaveShowSetting([["4"]])
            var plain = unitTable.createObject(root, { "setting": plainSetting })
            compare(plain.unitModel, FreqUnits.offeredNames(0))
            compare(plain.unitIndex, FreqUnits.entryOf(4, 0))
            var sized = unitTable.createObject(root, { "setting": sizedSetting })
            compare(sized.unitModel, FreqUnits.offeredNames(sizedSetting.spaceLen))
            plain.destroy()
            sized.destroy()

            var show = showSetting.createObject(root, { "setting": sizedSetting })
            var menu = findChild(show, "unitList")
            var texts = []
            for (var i = 0; i < menu.count; ++i)
                texts.push(menu.textAt(i))
            compare(texts, FreqUnits.settingNames)
            compare(menu.currentIndex, sizedSetting.unit)
            show.destroy()

            var right = esfrRight.createObject(root, { "setting": sizedSetting })
            compare(findChild(right, "mtf50").text, "MTF50  " + FreqUnits.abbreviations[sizedSetting.unit])
            right.destroy()
        }
    }
}
