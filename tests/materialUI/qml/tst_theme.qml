import QtQuick 2.7
import QtTest 1.1
import MaterialUI 1.0

// Global state, theme and palette values, and the single instance of each
// singleton whichever of the two URIs imports it.
Item {
    id: root

    TestCase {
        name: "Theme"

        function sameColor(actual, expected, tag) {
            verify(Qt.colorEqual(actual, expected), tag + ": " + actual + " is not " + expected)
        }

        function fuzzyColor(value, r, g, b, a, tag) {
            var actual = Qt.tint(value, "transparent")
            fuzzyCompare(actual.r, r, 0.002, tag + " r")
            fuzzyCompare(actual.g, g, 0.002, tag + " g")
            fuzzyCompare(actual.b, b, 0.002, tag + " b")
            fuzzyCompare(actual.a, a, 0.002, tag + " a")
        }

        function test_globalDefaults() {
            compare(Global.mainWidth, 800)
            compare(Global.mainHeight, 600)
            compare(Global.margin, 5)
            compare(Global.padding, 2)
            compare(Global.type, 0)
            compare(Global.specify, 0)
            compare(Global.typeName, "")
            compare(Global.specifyName, "")
            compare(Global.radius, 2)
            compare(Global.method, 0)
            compare(Global.bAuto, false)
            compare(Global.language, 0)
            compare(Global.backgroundLight, false)
            verify(Global.setting === undefined)
        }

        function test_oneGlobalForBothUris() {
            var writer = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI.global 1.0\n"
                                            + "QtObject { function write(m) { Global.method = m } "
                                            + "property var theme: Theme }", root, "writer")
            var reader = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\n"
                                            + "QtObject { property int method: Global.method; "
                                            + "property var theme: Theme }", root, "reader")
            writer.write(13)
            compare(reader.method, 13)
            compare(Global.method, 13)
            verify(writer.theme === reader.theme)
            writer.write(0)
            compare(reader.method, 0)
            writer.destroy()
            reader.destroy()
        }

        function test_themeColors() {
            sameColor(Theme.primaryColor, "#FAFAFA", "primary")
            fuzzyColor(Theme.primaryDarkColor, 0, 0, 0, 0.54, "primaryDark")
            sameColor(Theme.accentColor, "#2196F3", "accent")
            sameColor(Theme.backgroundColor, "#2C2C2C", "background")
            sameColor(Theme.tabHighlightColor, Theme.accentColor, "tab highlight")
            compare(Theme.iconsRoot, "qrc:/icon")
            verify(Theme.light.light)
            verify(!Theme.dark.light)
        }

        function test_palettes_data() {
            // tag, palette, property, r, g, b, a
            return [
                { tag: "light text", light: true, prop: "textColor", c: [0, 0, 0, 0.85] },
                { tag: "dark text", light: false, prop: "textColor", c: [1, 1, 1, 1] },
                { tag: "light subText", light: true, prop: "subTextColor", c: [0, 0, 0, 0.54] },
                { tag: "dark subText", light: false, prop: "subTextColor", c: [1, 1, 1, 0.70] },
                { tag: "light icon", light: true, prop: "iconColor", c: [0, 0, 0, 0.54] },
                { tag: "dark icon", light: false, prop: "iconColor", c: [1, 1, 1, 1] },
                { tag: "light hint", light: true, prop: "hintColor", c: [0, 0, 0, 0.26] },
                { tag: "dark hint", light: false, prop: "hintColor", c: [1, 1, 1, 0.30] },
                { tag: "light divider", light: true, prop: "dividerColor", c: [0, 0, 0, 0.12] },
                { tag: "dark divider", light: false, prop: "dividerColor", c: [1, 1, 1, 0.12] },
                { tag: "accent", light: false, prop: "accentColor", c: [0x21 / 255, 0x96 / 255, 0xf3 / 255, 1] },
                { tag: "light background", light: true, prop: "backgroundColor", c: [0x2C / 255, 0x2C / 255, 0x2C / 255, 1] },
                { tag: "hovered", light: true, prop: "buttonhoveredColor", c: [0x36 / 255, 0x36 / 255, 0x36 / 255, 1] },
                { tag: "choose", light: false, prop: "chooseColor", c: [0x98 / 255, 0xA9 / 255, 0xEE / 255, 1] },
                { tag: "txt", light: true, prop: "txtColor", c: [0xE7 / 255, 0xE7 / 255, 0xE7 / 255, 1] }
            ]
        }

        function test_palettes(data) {
            var p = data.light ? Theme.light : Theme.dark
            fuzzyColor(p[data.prop], data.c[0], data.c[1], data.c[2], data.c[3], data.tag)
        }

        function test_darkSurfaceCarriesWhiteText() {
            // The program's tone: dark surfaces with opaque white text.
            verify(Theme.isDarkColor(Theme.dark.backgroundColor))
            fuzzyColor(Theme.dark.textColor, 1, 1, 1, 1, "dark text")
            fuzzyColor(Theme.dark.shade(0.5), 1, 1, 1, 0.5, "dark shade")
            fuzzyColor(Theme.light.shade(0.5), 0, 0, 0, 0.5, "light shade")
        }

        function test_isDarkColor_data() {
            return [
                { tag: "#2C2C2C", color: "#2C2C2C", dark: true },
                { tag: "#FAFAFA", color: "#FAFAFA", dark: false },
                { tag: "black", color: "black", dark: true },
                { tag: "white", color: "white", dark: false },
                { tag: "transparent black", color: Qt.rgba(0, 0, 0, 0), dark: false },
                { tag: "transparent", color: "transparent", dark: false },
                { tag: "accent", color: "#2196F3", dark: true },
                { tag: "yellow", color: "#FFEB3B", dark: false },
                // either side of luminance 0.7
                { tag: "grey 178", color: "#B2B2B2", dark: true },
                { tag: "grey 179", color: "#B3B3B3", dark: false }
            ]
        }

        function test_isDarkColor(data) {
            compare(Theme.isDarkColor(data.color), data.dark)
            sameColor(Theme.lightDark(data.color, "white", "black"), data.dark ? "black" : "white", data.tag)
        }

        function test_alpha() {
            fuzzyColor(Theme.alpha("#000", 0.26), 0, 0, 0, 0.26, "string")
            var c = Qt.rgba(0.2, 0.4, 0.6, 0.9)
            var d = Theme.alpha(c, 0.1)
            fuzzyColor(d, 0.2, 0.4, 0.6, 0.1, "color")
            fuzzyColor(c, 0.2, 0.4, 0.6, 0.9, "argument unchanged")
        }

        function test_materialPalette() {
            compare(Palette.colors["red"]["500"], "#F44336")
            compare(Palette.colors["brown"]["500"], "#795548")
            compare(Palette.colors["black"]["500"], "#000000")
            compare(Palette.colors["white"]["500"], "#FFFFFF")
            compare(Palette.colors["blue"]["500"], "#2196F3")
            compare(Palette.colors["indigo"]["A700"], "#304FFE")
            var hues = ["red", "pink", "purple", "deepPurple", "indigo", "blue", "lightBlue", "cyan", "teal",
                        "green", "lightGreen", "lime", "yellow", "amber", "orange", "deepOrange"]
            var shades = ["50", "100", "200", "300", "400", "500", "600", "700", "800", "900",
                          "A100", "A200", "A400", "A700"]
            for (var i = 0; i < hues.length; ++i)
                for (var j = 0; j < shades.length; ++j)
                    verify(/^#[0-9A-F]{6}$/.test(Palette.colors[hues[i]][shades[j]]), hues[i] + " " + shades[j])
            var plain = ["grey", "blueGrey", "brown"]
            for (i = 0; i < plain.length; ++i) {
                compare(Object.keys(Palette.colors[plain[i]]).length, 10, plain[i])
                verify(Palette.colors[plain[i]]["A100"] === undefined)
            }
            compare(Object.keys(Palette.colors["black"]).length, 1)
            compare(Object.keys(Palette.colors).length, 21)
        }
    }
}
