import QtQuick 2.7
import QtQuick.Controls.Styles 1.4 as Styles

// The main window's background picture, stretched between 20 px borders.
Styles.ApplicationWindowStyle {
    background: BorderImage {
        source: "qrc:/background/backround.jpg"
        border {
            left: 20
            top: 20
            right: 20
            bottom: 20
        }
    }
}
