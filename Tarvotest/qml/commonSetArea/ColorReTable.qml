import QtQuick 2.12
import QtQuick.Controls 1.4 as QC1

// Reference against measured colour per patch, with its ΔE.
QC1.TableView {
    property alias colorData: view.model
    id: view
    width: 400
    height: 500
    QC1.TableViewColumn { role: "patches"; title: "Patches(index)"; width: 100 }
    QC1.TableViewColumn { role: "stdColor"; title: "Std. Color"; width: 100 }
    QC1.TableViewColumn { role: "imgColor"; title: "Image color"; width: 100 }
    QC1.TableViewColumn { role: "deltaE"; title: " Delta E"; width: 100 }
}
