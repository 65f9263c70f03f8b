import QtQuick 2.7
import Tarvo 1.0
import MaterialUI.global 1.0

// Text in one of the module's type styles.
Text {
    id: label

    property string style: "body1"

    // size in dp, size on the desktop where it differs, weight
    property var fontStyles: {
        "display4": { "size": 112, "font": "light" },
        "display3": { "size": 56, "font": "regular" },
        "display2": { "size": 45, "font": "regular" },
        "display1": { "size": 34, "font": "regular" },
        "headline": { "size": 24, "font": "regular" },
        "title": { "size": 20, "font": "medium" },
        "dialog": { "size": 18, "size_desktop": 17, "font": "regular" },
        "subheading": { "size": 16, "size_desktop": 15, "font": "regular" },
        "body2": { "size": 14, "size_desktop": 13, "font": "medium" },
        "body1": { "size": 14, "size_desktop": 13, "font": "regular" },
        "caption": { "size": 12, "font": "regular" },
        "menu": { "size": 14, "size_desktop": 13, "font": "medium" },
        "button": { "size": 14, "font": "medium" },
        "tooltip": { "size": 14, "size_desktop": 13, "font": "medium" }
    }

    // An unknown style name reads as "body1".
    property var fontInfo: fontStyles[style] !== undefined ? fontStyles[style] : fontStyles["body1"]

    font.pixelSize: (!Device.isMobile && fontInfo.size_desktop !== undefined
                     ? fontInfo.size_desktop : fontInfo.size) * Units.dp
    font.family: "Roboto"
    font.weight: fontInfo.font === "medium" ? Font.DemiBold
                 : fontInfo.font === "light" ? Font.Light : Font.Normal
    font.capitalization: style === "button" ? Font.AllUppercase : Font.MixedCase

    color: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor
}
