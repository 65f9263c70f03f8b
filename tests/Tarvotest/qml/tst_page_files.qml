import QtQuick 2.12
import QtTest 1.1

// Every QML file of the program's resources compiles; every settings page,
// area and display block among them is also created on its own without an
// error. The files come from the resources: a new page is checked as soon as
// it is part of the program.
Item {
    id: root
    width: 1200
    height: 900

    // Folders of the settings pages, areas and display blocks.
    readonly property var settingFolders: [
        "settingpage/", "customset/", "gdcwbase/", "mtfset/", "esfrsetting/", "sfrplussetting/", "siemensstar/",
        "tvlineset/", "dynamicRange/", "dotpatternsetting/", "graychartset/", "colorset/", "whitebalanceset/",
        "distortset/", "commonSetArea/"
    ]
    // Files there that are compiled only: they show a picture provider of
    // the result pages (those come with the pages), or they are parts that
    // need the page around them.
    readonly property var compiledOnly: ["mtfset/FitEdge.qml", "mtfset/RoiThumb.qml", "settingpage/SetPage2.qml",
                                         "customset/ModelTree.qml", "customset/CustomPage.qml"]

    function isSettingFile(path) {
        for (var i = 0; i < settingFolders.length; ++i)
            if (path.indexOf(settingFolders[i]) === 0)
                return true
        return false
    }

    TestCase {
        name: "PageFiles"
        when: windowShown

        function test_the_list_comes_from_the_resources() {
            var files = programQmlFiles
            verify(files.indexOf("main.qml") >= 0, files.join(" "))
            verify(files.indexOf("settingpage/SetAreaBase.qml") >= 0)
            for (var i = 0; i < root.compiledOnly.length; ++i)
                verify(files.indexOf(root.compiledOnly[i]) >= 0, root.compiledOnly[i] + " is no longer there")
        }

        function test_every_file_compiles() {
            var files = programQmlFiles
            for (var i = 0; i < files.length; ++i) {
                var comp = Qt.createComponent("qrc:/" + files[i])
                compare(comp.status, Component.Ready, files[i] + ": " + comp.errorString())
            }
        }

        function test_every_setting_file_is_created() {
            var files = programQmlFiles
            var created = 0
            for (var i = 0; i < files.length; ++i) {
                if (!root.isSettingFile(files[i]) || root.compiledOnly.indexOf(files[i]) >= 0)
                    continue
                var comp = Qt.createComponent("qrc:/" + files[i])
                compare(comp.status, Component.Ready, files[i] + ": " + comp.errorString())
                var obj = comp.createObject(root)
                verify(obj !== null, files[i])
                obj.destroy()
                ++created
            }
            verify(created > 50, "only " + created + " files created")
        }
    }
}
