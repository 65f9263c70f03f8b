import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls

// A tab page that asks its closing handler before it is removed.
Controls.Tab {
    id: tab

    property string iconName: ""
    property string iconSource: "icon://" + iconName
    property bool canRemove: false
    property int index: 0
    property Item __tabView: null

    signal closing(var close)

    function close() {
        var event = { "accepted": true }
        closing(event)
        if (event.accepted && __tabView)
            __tabView.removeTab(index)
    }

    // The tab view is the first ancestor that can remove tabs; the index is
    // the tab's position among its tabs.
    function __updatePlace() {
        var p = tab.parent
        while (p && (p.removeTab === undefined || p.getTab === undefined))
            p = p.parent
        __tabView = p ? p : null
        if (__tabView) {
            for (var i = 0; i < __tabView.count; ++i) {
                if (__tabView.getTab(i) === tab) {
                    index = i
                    break
                }
            }
        }
    }

    Component.onCompleted: __updatePlace()

    property Connections __tabViewConnection: Connections {
        target: tab.__tabView
        ignoreUnknownSignals: true
        function onCountChanged() { tab.__updatePlace() }
    }
}
