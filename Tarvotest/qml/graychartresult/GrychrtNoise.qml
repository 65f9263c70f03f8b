import QtQuick 2.12

// Held in the capture page's list of grey result windows; nothing shows it.
Item {
    property alias chit: noiseRoot
    property bool hasSaved: false
    property var parentDlg
    id: noiseRoot
    function open() {}
}
