import QtQuick 2.7
import QtTest 1.1
import Tarvo 1.0
import MaterialUI 1.0

// Type styles of Label (run once on the desktop and once with the mobile
// switch set), and the screen metrics as QML sees them.
Item {
    id: root

    Label { id: label; text: "Sample" }

    TestCase {
        name: "Label"

        function test_styles_data() {
            // size, desktop size, weight
            return [
                { tag: "display4", size: 112, desktop: 112, weight: Font.Light },
                { tag: "display3", size: 56, desktop: 56, weight: Font.Normal },
                { tag: "display2", size: 45, desktop: 45, weight: Font.Normal },
                { tag: "display1", size: 34, desktop: 34, weight: Font.Normal },
                { tag: "headline", size: 24, desktop: 24, weight: Font.Normal },
                { tag: "title", size: 20, desktop: 20, weight: Font.DemiBold },
                { tag: "dialog", size: 18, desktop: 17, weight: Font.Normal },
                { tag: "subheading", size: 16, desktop: 15, weight: Font.Normal },
                { tag: "body2", size: 14, desktop: 13, weight: Font.DemiBold },
                { tag: "body1", size: 14, desktop: 13, weight: Font.Normal },
                { tag: "caption", size: 12, desktop: 12, weight: Font.Normal },
                { tag: "menu", size: 14, desktop: 13, weight: Font.DemiBold },
                { tag: "button", size: 14, desktop: 14, weight: Font.DemiBold },
                { tag: "tooltip", size: 14, desktop: 13, weight: Font.DemiBold }
            ]
        }

        function test_styles(data) {
            label.style = data.tag
            compare(label.font.pixelSize, Device.isMobile ? data.size : data.desktop)
            compare(label.font.weight, data.weight)
            compare(label.font.family, "Roboto")
            compare(label.font.capitalization, data.tag === "button" ? Font.AllUppercase : Font.MixedCase)
        }

        function test_defaultStyleAndColour() {
            var l = Qt.createQmlObject("import MaterialUI 1.0\nLabel { text: 'x' }", root, "plain")
            compare(l.style, "body1")
            compare(l.font.pixelSize, Device.isMobile ? 14 : 13)
            compare(l.fontInfo, l.fontStyles["body1"])
            // The program's dark tone: opaque white text.
            verify(Qt.colorEqual(l.color, Qt.rgba(1, 1, 1, 1)))
            Global.backgroundLight = true
            fuzzyCompare(l.color.a, 0.85, 0.005)
            compare(l.color.r, 0)
            Global.backgroundLight = false
            verify(Qt.colorEqual(l.color, Qt.rgba(1, 1, 1, 1)))
            l.destroy()
        }

        function test_unitsScaleSizes() {
            var l = Qt.createQmlObject("import MaterialUI 1.0\nimport Tarvo 1.0\nLabel { text: 'x'; style: 'title' }",
                                       root, "scaled")
            compare(l.Units.dp, 1)
            l.Units.multiplier = 2.0
            compare(l.Units.dp, 2)
            compare(l.font.pixelSize, 40)
            l.Units.multiplier = 1.9
            compare(l.Units.dp, 1)
            compare(l.font.pixelSize, 20)
            l.destroy()
        }

        function test_deviceFromQml() {
            verify(Device.formFactor >= Device.Phone && Device.formFactor <= Device.Unknown)
            verify([48, 56, 64].indexOf(Device.gridUnit) >= 0)
            verify(Device.name.length > 0)
            verify(Device.iconName.indexOf("hardware/") === 0)
            if (!Device.isMobile)
                verify(Device.hoverEnabled)
            else
                compare(Device.hoverEnabled, !Device.hasTouchScreen)
        }

        function test_unitsCannotBeCreated() {
            var failed = false
            try {
                Qt.createQmlObject("import Tarvo 1.0\nUnits {}", root, "units")
            } catch (e) {
                failed = true
                verify(e.qmlErrors[0].message.indexOf("Units can only be used via the attached property.") >= 0,
                       e.qmlErrors[0].message)
            }
            verify(failed)
        }
    }
}
