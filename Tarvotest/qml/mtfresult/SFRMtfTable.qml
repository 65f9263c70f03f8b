import QtQuick 2.12
import QtQuick.Controls 1.4 as C1
import MaterialUI.global 1.0
import com.FreqUnits 1.0

// MTF30, MTF50, MTF30P, MTF50P and the MTF at Nyquist of R, G, B and Y in
// the unit the operator picks. The physical units are offered only while
// the settings hold a pixel size.
Column {
    id: table

    property var page          // the MtfCurve whose figures are shown
    property var setting
    property var rows: [[], [], [], [], []]
    readonly property real spaceLen: setting !== undefined && setting !== null && setting.spaceLen ? setting.spaceLen : 0
    readonly property var unitTexts: FreqUnits.offeredNames(spaceLen)
    readonly property var unitValues: FreqUnits.offeredUnits(spaceLen)
    readonly property var rowNames: ["MTF30", "MTF50", "MTF30P", "MTF50P", "NQMTF"]
    readonly property var widths: [100, 55, 55, 55, 55]
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    // The figures of the page in its current unit.
    function refresh() {
        if (!page)
            return
        rows = [page.mtf30, page.mtf50, page.mtf30P, page.mtf50P, page.nqmtf]
        chooser.currentIndex = entryOf(page.unit)
    }

    // The plot unit chosen on the settings' display options: the one the
    // measurement's setting carries (restored with it from its file), the
    // one the setting pages remember when there is no setting.
    function rememberedUnit() {
        if (setting !== undefined && setting !== null && setting.unit !== undefined)
            return setting.unit
        if (typeof SetPageDtOffer !== "undefined" && SetPageDtOffer)
            return SetPageDtOffer.GetPageData([])
        return 0
    }

    // The page takes the remembered unit, so that the chooser and the figures
    // agree.
    function applyRememberedUnit() {
        if (page)
            page.unit = unitValues[entryOf(rememberedUnit())]
    }

    // The chooser entry of a remembered unit (units the chooser lacks show
    // as its first entry).
    function entryOf(unit) {
        return FreqUnits.entryOf(unit, spaceLen)
    }

    function cellText(list, i) {
        return list !== undefined && list.length > i ? Number(list[i]).toFixed(2) : "-"
    }

    spacing: 2

    // The window gets its setting after it is made: the remembered unit
    // (and whether a pixel size allows the physical ones) is known only then.
    Component.onCompleted: applyRememberedUnit()
    onSettingChanged: Qt.callLater(applyRememberedUnit)

    C1.ComboBox {
        id: chooser
        objectName: "unitChooser"
        width: 160
        model: table.unitTexts
        currentIndex: table.entryOf(table.rememberedUnit())
        onActivated: {
            if (table.page)
                table.page.unit = table.unitValues[index]
        }
    }

    Row {
        Repeater {
            model: 5
            Text {
                width: table.widths[index]
                color: table.textColor
                font.bold: true
                text: index === 0 ? chooser.currentText : ["R", "G", "B", "Y"][index - 1]
            }
        }
    }

    Repeater {
        model: 5
        Row {
            property int rowIndex: index
            Repeater {
                model: 5
                Text {
                    objectName: "cell_" + parent.rowIndex + "_" + index
                    width: table.widths[index]
                    color: table.textColor
                    text: index === 0 ? table.rowNames[parent.rowIndex]
                                      : table.cellText(table.rows[parent.rowIndex], index - 1)
                }
            }
        }
    }
}
