import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls

// An action whose text is kept in name and whose tooltip is kept in summary.
Controls.Action {
    id: action

    property bool hasDividerAfter: false
    property alias name: action.text
    property alias summary: action.tooltip
    property bool visible: true
    property bool hoverAnimation: false

    iconSource: "icon://" + iconName
}
