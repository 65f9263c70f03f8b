import QtQuick 2.7
import QtTest 1.1

// Every type of the module instantiates with its defaults, through the
// module URI as the program's pages import it.
Item {
    id: root
    width: 800
    height: 600

    TestCase {
        name: "Instantiate"
        when: windowShown

        function test_everyType_data() {
            var names = [
                "BaseListItem", "BottomSheet", "CircleMask", "Divider", "Dropdown", "Ink", "PopupBase",
                "Scrollbar", "ThinDivider", "View",
                "Action", "Arrow", "ArrowButton", "Button", "ChartView", "CheckBox", "ComBoBox", "Dialog",
                "Label", "MyInput", "MyScrollBar", "ProgressBar", "RadioButton", "ScrollView", "Slider",
                "StatusBar", "Switch", "Tab", "TextField", "UI_ScrollBar",
                "TARVO_Button", "TARVO_ProgressBar", "TARVO_ScrollListArea", "TARVO_TextInput",
                "AutomaticGrid", "CircleImage", "ColumnFlow", "Image",
                "ThemePalette",
                "StatusBarStyle",
                "AppWindow", "MessageDlg"
            ]
            var rows = []
            for (var i = 0; i < names.length; ++i)
                rows.push({ tag: names[i], type: names[i] })
            return rows
        }

        function test_everyType(data) {
            var obj = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\n" + data.type + " {}",
                                         root, "instantiate_" + data.type)
            verify(obj !== null, data.type)
            obj.destroy()
        }

        // Styles live inside the control they style.
        function test_styles_data() {
            return [
                { tag: "ApplicationWindowStyle", code: "Controls.ApplicationWindow { style: ApplicationWindowStyle {} }" },
                { tag: "ButtonStyle", code: "Controls.Button { text: 'x'; style: ButtonStyle {} }" },
                { tag: "CheckBoxStyle", code: "Controls.CheckBox { text: 'x'; style: CheckBoxStyle {} }" },
                { tag: "ComBoBoxStyle", code: "Controls.ComboBox { model: ['a', 'b']; style: ComBoBoxStyle {} }" },
                { tag: "SliderStyle", code: "Controls.Slider { style: SliderStyle {} }" },
                { tag: "TextFieldStyle", code: "Controls.TextField { style: TextFieldStyle {} }" }
            ]
        }

        function test_styles(data) {
            var obj = Qt.createQmlObject("import QtQuick 2.7\nimport QtQuick.Controls 1.4 as Controls\n"
                                         + "import MaterialUI 1.0\n" + data.code, root, "style_" + data.tag)
            verify(obj !== null, data.tag)
            obj.destroy()
        }

        function test_singletons() {
            var obj = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\n"
                                         + "QtObject { property var g: Global; property var t: Theme; property var p: Palette }",
                                         root, "singletons")
            verify(obj.g !== null && obj.g !== undefined)
            verify(obj.t !== null && obj.t !== undefined)
            verify(obj.p !== null && obj.p !== undefined)
            obj.destroy()
        }
    }
}
