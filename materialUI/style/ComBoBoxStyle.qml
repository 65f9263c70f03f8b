import QtQuick 2.7
import QtQuick.Controls.Styles 1.4 as Styles

Styles.ComboBoxStyle {
}
