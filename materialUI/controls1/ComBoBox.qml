import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls

Controls.ComboBox {
}
