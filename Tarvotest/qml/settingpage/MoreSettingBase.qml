import QtQuick 2.12
import MaterialUI.global 1.0

// Container of the measurement settings pages: the settings object and a
// column of areas.
Column {
    property var setting
    spacing: 2 * Global.margin
}
