import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls
import QtQuick.Layouts 1.3
import QtCharts 2.0
import MaterialUI 1.0

// A window holding every control of the module, for a look at the whole set.
AppWindow {
    id: gallery
    title: "MaterialUI gallery"

    Component.onCompleted: {
        open()
        dialog.open()
        dropdown.open(dropdownCaller)
        listArea.model.append({ msg: "Locating the chart markers" })
        listArea.model.append({ msg: "Measuring 24 patches" })
        listArea.model.append({ msg: "Writing the result file" })
    }

    // Dark surface: the program's tone (white text on dark grey).
    Rectangle {
        width: 1400
        height: 150
        color: Theme.dark.backgroundColor

        Row {
            x: 10
            y: 10
            spacing: 24

            Column {
                spacing: 4
                Label { text: "Title"; style: "title" }
                Label { text: "Subheading"; style: "subheading" }
                Label { text: "Body 1 text"; style: "body1" }
                Label { text: "Caption"; style: "caption" }
                Label { text: "button style"; style: "button" }
            }

            Column {
                spacing: 4
                CheckBox { text: "Checked"; checked: true; darkBackground: true }
                CheckBox { text: "Unchecked"; darkBackground: true }
                CheckBox { text: "Disabled"; enabled: false; darkBackground: true }
            }

            Column {
                spacing: 4
                Controls.ExclusiveGroup { id: radios }
                RadioButton { text: "First"; checked: true; exclusiveGroup: radios; darkBackground: true }
                RadioButton { text: "Second"; exclusiveGroup: radios; darkBackground: true }
            }

            Column {
                spacing: 12
                Switch { checked: true; darkBackground: true }
                Switch { darkBackground: true }
            }

            ChartView {
                width: 380
                height: 140
                head: "MTF"
                xlabel: "cycles/pixel"
                ylabel: "MTF"
                legend.visible: false
                antialiasing: true
                LineSeries {
                    XYPoint { x: 0; y: 1 }
                    XYPoint { x: 0.1; y: 0.8 }
                    XYPoint { x: 0.2; y: 0.5 }
                    XYPoint { x: 0.3; y: 0.25 }
                    XYPoint { x: 0.5; y: 0.05 }
                }
            }

            Image {
                id: picture
                width: 60
                height: 60
                source: "qml/every_fifth.png"
                fillMode: Image.Stretch
            }

            Rectangle {
                width: 60
                height: 60
                color: picture.averageColor
                Label { anchors.centerIn: parent; text: "avg"; style: "caption" }
            }

            CircleImage {
                width: 60
                height: 60
                source: "qml/every_fifth.png"
            }
        }
    }

    // Light surface: the push buttons, fields and bars.
    Row {
        spacing: 16

        Column {
            spacing: 6
            Button { text: "Flat" }
            Button { text: "Raised"; elevation: 1 }
            Button { text: "Dialog"; context: "dialog"; elevation: 1 }
            Button { text: "Disabled"; elevation: 1; enabled: false }
        }

        Column {
            spacing: 28
            TextField { width: 200; placeholderText: "Name"; helperText: "At most 10 characters"; characterLimit: 10 }
            TextField { width: 200; text: "Too many characters"; characterLimit: 10 }
            TextField { width: 200; text: "Floating"; placeholderText: "Label"; floatingLabel: true }
        }

        Column {
            spacing: 10
            Slider { width: 200; value: 0.4 }
            ProgressBar { width: 200; value: 0.6 }
            ComBoBox { width: 200; model: ["cycles/pixel", "LP/mm", "LW/PH"] }
            StatusBar {}
        }

        Column {
            spacing: 8
            Row {
                spacing: 8
                TARVO_Button { text: "Apply"; width: 70 }
                TARVO_Button { text: "Cancel"; width: 70 }
            }
            TARVO_TextInput { width: 100; text: "0.5" }
            TARVO_ProgressBar { value: 0.5 }
            TARVO_ScrollListArea { id: listArea; width: 300; height: 70 }
        }

        Controls.TabView {
            width: 220
            height: 120
            Tab { title: "Edges"; Rectangle { color: "#EEEEEE" } }
            Tab { title: "Patches"; Rectangle { color: "#E3F2FD" } }
        }
    }

    Row {
        spacing: 16

        Repeater {
            model: 6
            View {
                width: 70
                height: 50
                elevation: index
                radius: 2
                Label { anchors.centerIn: parent; text: "elev " + index; color: "black" }
            }
        }

        Column {
            width: 200
            spacing: 0
            BaseListItem { height: 32; showDivider: true; Label { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "List item"; color: "black" } }
            BaseListItem { height: 32; selected: true; Label { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "Selected item"; color: "black" } }
            Divider {}
            ThinDivider {}
        }

        Ink {
            width: 80
            height: 50
            focused: true
            Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#BDBDBD" }
        }

        Row {
            spacing: 4
            Arrow { dir: 0 }
            Arrow { dir: 1 }
            Arrow { dir: 2 }
            Arrow { dir: 3 }
        }

        ArrowButton { width: 60; elevation: 2 }

        MyInput { width: 80; text: "edit me" }

        Column {
            spacing: 4
            ScrollView {
                id: smallView
                viewWidth: 120
                viewHeight: 40
                content: [
                    Label { text: "Scroll view line one"; color: "black" },
                    Label { text: "Scroll view line two"; color: "black" }
                ]
            }
            MyScrollBar { contentItem: smallView; bHScroll: true }
        }

        Item {
            id: viewport
            width: 160
            height: 80
            clip: true
            Rectangle {
                width: 160
                height: 240
                gradient: Gradient {
                    GradientStop { position: 0; color: "#BBDEFB" }
                    GradientStop { position: 1; color: "#0D47A1" }
                }
            }
            UI_ScrollBar { attachItem: viewport; size: 3 }
        }
    }

    Row {
        spacing: 16

        Item {
            width: 300
            height: 100
            AutomaticGrid {
                cellWidth: 60
                cellHeight: 30
                minColumnSpacing: 10
                model: 8
                Rectangle { width: 60; height: 30; color: Palette.colors["teal"]["300"] }
            }
        }

        ColumnFlow {
            width: 240
            columnWidth: 80
            model: 6
            delegate: Rectangle {
                height: [40, 20, 30, 25, 35, 15][index]
                color: Palette.colors["amber"][String((index + 2) * 100)]
                border.color: "white"
            }
        }

        Item {
            id: popupArea
            width: 420
            height: 300

            Dialog {
                id: dialog
                title: "Save results"
                text: "Write the summary file beside the photograph?"
                actions: [
                    Button { text: "Cancel"; context: "dialog" },
                    Button { text: "Save"; context: "dialog" }
                ]
            }

            Item { id: dropdownCaller; x: 280; y: 0; width: 40; height: 20 }

            Dropdown {
                id: dropdown
                width: 120
                height: 64
                anchor: Item.TopLeft
                Column {
                    anchors.fill: parent
                    Label { x: 8; text: "Open"; color: "black"; height: 32; verticalAlignment: Text.AlignVCenter }
                    Label { x: 8; text: "Save"; color: "black"; height: 32; verticalAlignment: Text.AlignVCenter }
                }
            }
        }

        Item {
            width: 200
            height: 120
            BottomSheet {
                id: sheet
                Component.onCompleted: open()
                Rectangle { width: 200; height: 50; color: "#ECEFF1"
                    Label { anchors.centerIn: parent; text: "Bottom sheet"; color: "black" } }
            }
        }
    }

    buttons: [
        Row {
            spacing: Global.margin
            layoutDirection: Qt.RightToLeft
            width: parent ? parent.width : 0
            TARVO_Button { text: "OK"; width: 70 }
            TARVO_Button { text: "Cancel"; width: 70 }
        }
    ]

    Action { name: "Open"; shortcut: "Ctrl+O" }
}
