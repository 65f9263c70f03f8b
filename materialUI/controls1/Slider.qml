import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls
import "../style"

// A slider whose handle shows its value.
Controls.Slider {
    style: SliderStyle {}
}
