import QtQuick 2.7
import QtTest 1.1
import MaterialUI 1.0
import "ItemTree.js" as ItemTree

// Core elements: surface shadows, ripple and focus feedback, the flickable
// scroll indicator and the popups.
Item {
    id: root
    width: 600
    height: 400

    Component {
        id: viewComponent
        View { width: 100; height: 62 }
    }

    Component {
        id: inkComponent
        Ink { width: 100; height: 40 }
    }

    TestCase {
        name: "View"
        when: windowShown

        function test_levelsAboveFiveDrawAsFive() {
            var v = createTemporaryObject(viewComponent, root, { elevation: 9 })
            var bottom = ItemTree.child(v, "bottomShadow")
            var top = ItemTree.child(v, "topShadow")
            compare(bottom.glowRadius, 6)
            fuzzyCompare(bottom.opacity, 0.22, 1e-6)
            compare(bottom.anchors.verticalCenterOffset, 15)
            compare(top.glowRadius, 19)
            fuzzyCompare(top.opacity, 0.30, 1e-6)
            compare(bottom.cornerRadius, 15)
            verify(Qt.colorEqual(v.backgroundColor, "white"))
        }

        function test_flatViewIsTransparent() {
            var v = createTemporaryObject(viewComponent, root)
            compare(ItemTree.child(v, "bottomShadow").opacity, 0)
            compare(ItemTree.child(v, "topShadow").opacity, 0)
            compare(ItemTree.child(v, "bottomShadow").glowRadius, 0)
            compare(v.backgroundColor.a, 0)
            var w = createTemporaryObject(viewComponent, root, { backgroundColor: "red" })
            verify(Qt.colorEqual(ItemTree.child(w, "surface").color, "red"))
        }

        function test_tintAndShape() {
            var v = createTemporaryObject(viewComponent, root, { elevation: 1, radius: 4,
                                                                 tintColor: Qt.rgba(0, 0, 0, 0.5) })
            var surface = ItemTree.child(v, "surface")
            tryCompare(surface, "color", Qt.tint("white", Qt.rgba(0, 0, 0, 0.5)))
            compare(surface.radius, 4)
            verify(surface.antialiasing)
            verify(surface.clip)
            v.fullWidth = true
            v.fullHeight = true
            compare(ItemTree.child(v, "bottomShadow").width, 110)
            compare(ItemTree.child(v, "bottomShadow").height, 82)
        }

        function test_invertedAndRotatedShadows() {
            var v = createTemporaryObject(viewComponent, root, { elevation: 2, elevationInverted: true })
            compare(ItemTree.child(v, "bottomShadow").anchors.verticalCenterOffset, -3)
            v.elevationInverted = false
            v.rotation = 90
            fuzzyCompare(ItemTree.child(v, "bottomShadow").anchors.horizontalCenterOffset, 3, 1e-9)
            fuzzyCompare(ItemTree.child(v, "bottomShadow").anchors.verticalCenterOffset, 0, 1e-9)
        }

        function test_elevationChangeAnimatesBlur() {
            var v = createTemporaryObject(viewComponent, root, { elevation: 1 })
            var bottom = ItemTree.child(v, "bottomShadow")
            compare(bottom.glowRadius, 1)
            v.elevation = 3
            // opacity and offset follow at once; the blur takes 150 ms
            fuzzyCompare(bottom.opacity, 0.23, 1e-6)
            compare(bottom.anchors.verticalCenterOffset, 6)
            verify(bottom.glowRadius < 6)
            tryCompare(bottom, "glowRadius", 6, 10000)
        }
    }

    TestCase {
        name: "Ink"
        when: windowShown

        function ripple(ink) {
            return ink.currentCircle
        }

        function test_rippleGrowsToFarthestCorner() {
            var ink = createTemporaryObject(inkComponent, root)
            mousePress(ink, 0, 0)
            verify(ink.currentCircle !== null)
            compare(ink.endRadius, 107) // sqrt(100^2 + 40^2) = 107.7, kept as an integer
            compare(ink.showFocus, false)
            compare(ink.currentCircle.circleX, 0)
            tryCompare(ink.currentCircle, "circleRadius", 107, 10000)
            mouseRelease(ink, 0, 0)
            compare(ink.showFocus, true)   // growth was over: focus returns at once
            tryCompare(ink, "currentCircle", null, 10000)
        }

        function test_centeredRipple() {
            var ink = createTemporaryObject(inkComponent, root, { centered: true })
            mousePress(ink, 5, 5)
            compare(ink.endRadius, 50)
            compare(ink.currentCircle.circleX, 50)
            compare(ink.currentCircle.circleY, 20)
            compare(ink.startRadius, Math.floor(100 / 6))
            mouseRelease(ink, 5, 5)
            tryCompare(ink, "currentCircle", null, 10000)
        }

        function test_earlyReleasePlaysCloseSequence() {
            var ink = createTemporaryObject(inkComponent, root)
            mousePress(ink, 50, 20)
            var circle = ink.currentCircle
            verify(circle.growing)
            mouseRelease(ink, 50, 20)
            // still growing: the focus comes back only when the growth ends
            compare(ink.showFocus, false)
            // a press while the ripple is alive makes no second ripple
            mousePress(ink, 10, 10)
            verify(ink.currentCircle === circle)
            mouseRelease(ink, 10, 10)
            tryCompare(ink, "showFocus", true, 10000)
            tryCompare(ink, "currentCircle", null, 10000)
            // a new press after that starts a new ripple
            mousePress(ink, 10, 10)
            verify(ink.currentCircle !== null)
            mouseRelease(ink, 10, 10)
        }

        function test_circularStartRadius() {
            var ink = createTemporaryObject(inkComponent, root, { circular: true })
            compare(ink.startRadius, 10)
            compare(ink.focusWidth, 68)
        }

        function test_focusIndication() {
            var ink = createTemporaryObject(inkComponent, root, { width: 100, height: 100 })
            var bg = ItemTree.child(ink, "focusBackground")
            var circle = ItemTree.child(ink, "focusCircle")
            compare(circle.width, 20) // unfocused: width / 5
            ink.focused = true
            tryCompare(bg, "opacity", 1, 10000)
            // a transparent focus colour: white circle, light shade
            fuzzyCompare(bg.color.a, 0.1, 0.01)
            verify(Qt.colorEqual(circle.color, Qt.rgba(1, 1, 1, 0.4)))
            ink.focusColor = "#303030"
            fuzzyCompare(bg.color.a, 0.2, 0.01)
            // the circle pulses between the focus width and 12 more
            wait(900)
            var lo = 1000, hi = 0
            for (var i = 0; i < 40; ++i) {
                wait(50)
                lo = Math.min(lo, circle.width)
                hi = Math.max(hi, circle.width)
            }
            verify(lo >= 68 - 0.5 && hi <= 80 + 0.5, lo + " .. " + hi)
            verify(hi - lo > 6, lo + " .. " + hi)
            ink.focused = false
            tryCompare(bg, "opacity", 0, 10000)
        }

        function test_helpers() {
            var ink = createTemporaryObject(inkComponent, root)
            verify(ink.isDarkColor("#2C2C2C"))
            verify(!ink.isDarkColor("transparent"))
            fuzzyCompare(ink.alpha("red", 0.2).a, 0.2, 0.005)
        }
    }

    Flickable {
        id: flick
        width: 100
        height: 200
        contentHeight: 200
        contentWidth: 100
        Rectangle { width: 100; height: flick.contentHeight }
    }

    Scrollbar {
        id: scrollbar
        flickableItem: flick
    }

    TestCase {
        name: "Scrollbar"
        when: windowShown

        function test_hiddenWhenContentFits() {
            flick.contentHeight = 200
            verify(!scrollbar.visible)
            flick.contentHeight = 201
            verify(scrollbar.visible)
        }

        function test_barGeometry() {
            flick.contentHeight = 800
            flick.contentY = 0
            var bar = ItemTree.child(scrollbar, "bar")
            compare(scrollbar.width, 5)
            compare(scrollbar.height, 196) // 2 px margins top and bottom
            compare(bar.y, 0)
            compare(bar.height, 49)        // 196 * 200 / 800
            flick.contentY = 400
            compare(bar.y, 98)
            // never shorter than the thickness
            flick.contentHeight = 100000
            flick.contentY = 0
            compare(bar.height, 5)
            flick.contentHeight = 200
            flick.contentY = 0
        }

        function test_fadesAfterMoving() {
            flick.contentHeight = 800
            tryCompare(scrollbar, "opacity", 0, 10000)
            flick.flick(0, -2000)
            tryCompare(scrollbar, "opacity", 0.3, 10000)
            flick.cancelFlick()
            flick.contentY = 0
            tryCompare(scrollbar, "opacity", 0, 10000)
            flick.contentHeight = 200
        }
    }

    Item {
        id: caller
        x: 550
        y: 10
        width: 40
        height: 20
    }

    Dropdown {
        id: dropdown
        width: 120
        height: 80
    }

    PopupBase { id: popup }

    TestCase {
        name: "Popups"
        when: windowShown

        function test_popupBase() {
            var opened = 0
            popup.opened.connect(function() { ++opened })
            popup.open()
            verify(popup.showing)
            verify(popup.activeFocus)
            compare(opened, 1)
            popup.toggle()
            verify(!popup.showing)
            popup.toggle()
            verify(popup.showing)
            popup.close()
            verify(!popup.showing)
        }

        function test_dropdownKeepsInsideTheWindow() {
            dropdown.anchor = Item.TopLeft
            dropdown.open(caller)
            verify(dropdown.showing)
            // 550 + 120 would pass the right edge: shifted to leave 16 px
            compare(dropdown.x, 550 - ((550 + 120 + 16) - root.width))
            compare(dropdown.x + dropdown.width, root.width - 16)
            compare(dropdown.y, 10)
            tryCompare(dropdown.internalView, "opacity", 1, 10000)
            compare(dropdown.internalView.width, 120)
            // open on a showing dropdown closes it
            dropdown.open(caller)
            verify(!dropdown.showing)
            tryCompare(dropdown, "visible", false, 10000)
        }

        function test_dropdownAnchors() {
            dropdown.anchor = Item.TopRight
            var c = Qt.createQmlObject("import QtQuick 2.7\nItem { x: 200; y: 100; width: 40; height: 20 }",
                                       root, "caller2")
            dropdown.open(c, 3, 4)
            compare(dropdown.x, 200 + 40 - 120 + 3)
            compare(dropdown.y, 100 + 4)
            dropdown.close()
            dropdown.anchor = Item.BottomLeft
            dropdown.open(c)
            compare(dropdown.x, 200)
            compare(dropdown.y, 100 + 20 - 80)
            dropdown.close()
            c.destroy()
        }

        function test_bottomSheet() {
            var sheet = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\n"
                                           + "BottomSheet { Rectangle { width: 50; height: 100 } }", root, "sheet")
            compare(sheet.width, root.width)
            compare(sheet.height, 100)
            verify(!sheet.visible)
            sheet.open()
            // The opening animation ends exactly at 1; the test may see its
            // last frame a rounding error short of it.
            tryVerify(function() { return Math.abs(sheet.percentOpen - 1) < 1e-6 }, 10000)
            verify(sheet.visible)
            fuzzyCompare(sheet.y, root.height - 100, 0.01)
            sheet.maxHeight = 60
            compare(sheet.height, 60)
            sheet.close()
            tryCompare(sheet, "visible", false, 10000)
            sheet.destroy()
        }

        function test_listItem() {
            var item = Qt.createQmlObject("import QtQuick 2.7\nimport MaterialUI 1.0\n"
                                          + "Item { width: 200; height: 48; BaseListItem { height: 48 } }",
                                          root, "list").children[0]
            var clicks = 0
            item.clicked.connect(function() { ++clicks })
            compare(item.width, 200)
            mouseClick(item, 20, 20)
            compare(clicks, 1)
            item.selected = true
            tryVerify(function() { return Math.abs(ItemTree.child(item, "surface").color.a - 0.05) < 0.01 }, 10000)
            item.interactive = false
            mouseClick(item, 20, 20)
            compare(clicks, 1)
            item.parent.destroy()
        }
    }
}
