// Page script shared by the main window and the pages. Free names resolve in
// the context of the page that calls these functions.

// A new object of the component in QML with PARENT, or null (with the
// component's error in the log) when the component cannot be created.
function createCompObj(qml, parent) {
    var comp = Qt.createComponent(qml)
    if (comp.status === Component.Ready)
        return comp.createObject(parent)
    console.log("createCompObj " + qml + ": " + comp.errorString())
    return null
}

// The file URL of a local path (each path element percent-encoded, so that
// names with "#", "%" or blanks load as they are).
function fileUrl(path) {
    var p = String(path)
    if (p.length === 0)
        return ""
    var parts = p.split("/").map(function(part) { return encodeURIComponent(part) })
    var joined = parts.join("/")
    // A drive letter ("C:") keeps its colon.
    joined = joined.replace(/^([A-Za-z])%3A/, "$1:")
    return p.charAt(0) === "/" ? "file://" + joined : "file:///" + joined
}

// True when the page file QML can be created.
function pageReady(qml) {
    var comp = Qt.createComponent(qml)
    return comp.status === Component.Ready
}

function reLayOut(obj, desktopWidth, desktopHeight) {
    obj.x = (desktopWidth - obj.width) / 2
    obj.y = (desktopHeight - obj.height) / 2
}

// Empties both loaders, then gives the settings loader its component and the
// panel loader its page.
function baseSet(commonSet, specialSet, commonComp, qmlSrc) {
    if (commonSet && commonSet.item) {
        commonSet.source = ""
        commonSet.sourceComponent = undefined
    }
    if (specialSet && specialSet.item) {
        specialSet.source = ""
        specialSet.sourceComponent = undefined
    }
    if (commonComp)
        specialSet.sourceComponent = commonComp
    if (qmlSrc)
        commonSet.source = qmlSrc
}

function loadSetting(commonSet, specialSet, commonComp, qmlSrc) {
    baseSet(commonSet, specialSet, commonComp, qmlSrc)
}

// One overlay row per patch of the analyser, in displayed pixels relative to
// the analyser's ROI.
function createPatchesRect(model, padding, scale, vantor) {
    if (!vantor) {
        console.log("vantor not set")
        return
    }
    model.clear()
    var patches = vantor.patches
    for (var i = 0; i < patches.length; ++i) {
        var p = patches[i]
        model.append({
            "topMargin": (p.y - vantor.roi.y) * scale,
            "leftMargin": (p.x - vantor.roi.x) * scale,
            "rectWidth": p.width * scale,
            "rectHeight": p.height * scale,
            "rectFlag": 0,
            "rectColor": "red"
        })
    }
}

// Chooses the settings panel and settings object for the chart in Profile;
// the names setloader, specielset, dropchoice and dg are the settings
// dialog's, setComps and allCharts the main window's.
function setDlgAndCpp() {
    var type = Profile.type
    var index = Profile.index
    if (type === 0) {
        if (index === 0) {
            var entry = (typeof dropchoice !== "undefined" && dropchoice) ? dropchoice.currentIndex : 0
            if (entry === 0)
                loadSetting(setloader, specielset, Global.setComps.tvlineComp, "")
            else if (entry === 1)
                loadSetting(setloader, specielset, Global.setComps.sfrComp, "qrc:/mtfset/SFRMoreSet.qml")
        } else if (index === 1) {
            loadSetting(setloader, specielset, Global.setComps.esfrcomp, "qrc:/esfrsetting/ESFRMoreSetting.qml")
        } else if (index === 3) {
            console.log("siemens star")
            loadSetting(setloader, specielset, Global.setComps.siemensStarComp, "qrc:/siemensstar/SiemensStarMoreSet.qml")
        } else if (index === 4) {
            loadSetting(setloader, specielset, Global.setComps.sfrpluscomp, "qrc:/sfrplussetting/SFRplusMoreSet.qml")
        }
    } else if (type === 1) {
        if (index === 0) {
            var tester = allCharts.getRootPath() + "/Morvast"
            console.log(tester)
            allCharts.startTarget(tester)
            return
        }
        if (index === 1)
            loadSetting(setloader, specielset, Global.setComps.dotcomp, "qrc:/dotpatternsetting/DotPatternMoreSet.qml")
    } else if (type === 2) {
        loadSetting(setloader, specielset, Global.setComps.drComp, "qrc:/dynamicRange/DrMoreSet.qml")
    } else if (type === 3) {
        setloader.source = "qrc:/graychartset/GrayChartSet/GrayChartSet.qml"
    } else if (type === 4) {
        setloader.source = "qrc:/distortset/DistortSet/DistortSet.qml"
        if (setloader.item)
            setloader.item.parentDlg = dg
    } else if (type === 5) {
        setloader.source = "qrc:/colorset/ColorSet/ColorSet.qml"
    } else if (type === 6) {
        setloader.source = "qrc:/whitebalanceset/WhiteBalanceSet/WhiteBalanceSet.qml"
    } else if (type === 7) {
        setloader.source = "qrc:/fovset/FovSet/FovSet.qml"
    }
}
