pragma Singleton
import QtQuick 2.7

// The colour theme of the module.
QtObject {
    id: theme

    property color primaryColor: "#FAFAFA"
    property color primaryDarkColor: Qt.rgba(0, 0, 0, 0.54)
    property color accentColor: "#2196F3"
    property color backgroundColor: "#2C2C2C"
    property color tabHighlightColor: accentColor

    property ThemePalette light: ThemePalette { light: true }
    property ThemePalette dark: ThemePalette { light: false }

    property string iconsRoot: "qrc:/icon"

    // A colour or a colour string as a colour value (a fully transparent tint
    // hands back the base colour unchanged).
    function toColor(value) {
        return Qt.tint(value, "transparent")
    }

    // A copy of COLOR (a colour or a colour string) with its alpha set.
    function alpha(color, alpha) {
        var c = toColor(color)
        return Qt.rgba(c.r, c.g, c.b, alpha)
    }

    function isDarkColor(background) {
        var c = toColor(background)
        var luminance = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b
        return c.a > 0 && 1 - luminance >= 0.3
    }

    function lightDark(background, lightColor, darkColor) {
        return isDarkColor(background) ? darkColor : lightColor
    }
}
