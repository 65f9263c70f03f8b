import QtQuick 2.12
import QtTest 1.1
import TvLineSet 1.0
import "qrc:/tvlineset"

// The wedge lists of the TV-line properties show the attached setting as it
// stands, and attaching a setting (again, or another one) changes nothing in
// it: what the lists show is what will be measured.
Item {
    id: root
    width: 600
    height: 300

    TvLineSet { id: first }
    TvLineSet { id: second }

    TvLineProperty { id: form }

    TestCase {
        name: "TvLineProperty"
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

        function shown() {
            var types = findChild(form, "wedgeType")
            var dirs = findChild(form, "wedgeDir")
            return { "type": types.currentIndex >= 0 ? Number(types.currentText) : -1, "dir": dirs.currentIndex }
        }

        function test_listsFollowTheAttachedSetting_data() {
            return [
                { tag: "type 9, vertical down", type: 9, dir: 1 },
                { tag: "type 11, right down 45", type: 11, dir: 7 },
                { tag: "type 7, horizontal left", type: 7, dir: 2 },
                { tag: "built-in values", type: 5, dir: 0 }
            ]
        }

        function test_listsFollowTheAttachedSetting(data) {
            form.setting = null
            first.type = data.type
            first.dir = data.dir
            form.setting = first
            compare(shown().type, data.type)
            compare(shown().dir, data.dir)
            compare(first.type, data.type)
            compare(first.dir, data.dir)

            // Re-attached, as re-sampling does: still the same, untouched.
            form.setting = null
            form.setting = first
            compare(shown().type, data.type)
            compare(shown().dir, data.dir)
            compare(first.dir, data.dir)
        }

        function test_anotherSettingShowsItsOwnValues() {
            first.type = 9
            first.dir = 3
            second.type = 7
            second.dir = 5
            form.setting = first
            form.setting = second
            compare(shown().type, 7)
            compare(shown().dir, 5)
            form.setting = first
            compare(shown().type, 9)
            compare(shown().dir, 3)
            compare(second.dir, 5)
        }

        function test_aChoiceInTheListsReachesTheSetting() {
            first.type = 5
            first.dir = 0
            form.setting = first
            var types = findChild(form, "wedgeType")
            var dirs = findChild(form, "wedgeDir")
            types.currentIndex = 2
            types.activated(2)
            dirs.currentIndex = 6
            dirs.activated(6)
            compare(first.type, 9)
            compare(first.dir, 6)
            form.setting = null
            form.setting = first
            compare(shown().type, 9)
            compare(shown().dir, 6)
        }

        function test_aTypeOutsideTheListShowsNoType() {
            first.type = 6
            first.dir = 0
            form.setting = first
            compare(shown().type, -1)
            compare(first.type, 6)
        }
    }
}
