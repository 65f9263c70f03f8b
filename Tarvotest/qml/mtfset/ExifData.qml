import QtQuick 2.12
import MaterialUI 1.0

// The picture's selected Exif entries.
Column {
    property var exif: []
    property var flagData: []
    id: exifData
    Label { text: "Selected Exif Data"; font.bold: true; color: "black" }
    Repeater {
        model: exifData.exif
        Label { color: "black"; text: modelData + ":" + (index < exifData.flagData.length ? exifData.flagData[index] : "") }
    }
}
