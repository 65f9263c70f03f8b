import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls
import MaterialUI.global 1.0
import "../style"

// A text field with an underline, a placeholder that can float, helper text
// and a character counter.
Controls.TextField {
    id: field

    property color color: Theme.accentColor
    property color errorColor: Palette.colors["red"]["500"]
    property string helperText: ""
    property bool floatingLabel: false
    property bool hasError: characterLimit && length > characterLimit
    property int characterLimit: 0
    property bool showBorder: true

    style: TextFieldStyle {}
}
