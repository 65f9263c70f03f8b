import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// A label, a framed number field and a unit; a value below 0 becomes 0 when
// NONNEGATIVE is set. NOTE (beside the field) shows a refusal.
Row {
    id: field
    property alias label: caption.text
    property alias text: edit.text
    property alias unit: unitLabel.text
    property alias note: noteLabel.text
    property int fieldWidth: 50
    property bool nonNegative: true
    property int labelWidth: 110
    // The width the label's text needs (a column of fields lines up on the
    // widest of them).
    readonly property real labelImplicitWidth: caption.implicitWidth
    spacing: Global.margin
    height: 24

    // Never narrower than its text: a longer translation would run under the field.
    Label { id: caption; width: Math.max(field.labelWidth, implicitWidth); color: "black"; anchors.verticalCenter: parent.verticalCenter }
    EdgeRect {
        width: field.fieldWidth
        height: 24
        LineEdit {
            id: edit
            onTextChanged: {
                field.note = ""
                var v = Number(text)
                if (field.nonNegative && text.length > 0 && !isNaN(v) && v < 0)
                    text = "0"
            }
        }
    }
    Label { id: unitLabel; color: "black"; anchors.verticalCenter: parent.verticalCenter }
    Label { id: noteLabel; objectName: "note"; color: "red"; anchors.verticalCenter: parent.verticalCenter }
}
