// Date text of the settings pages.

function add_zero(n) {
    return n < 10 ? "0" + n : "" + n
}

// "year.MM.DD   hh:mm:ss   weekday" for DATE (now when not given).
function getCurDate(date) {
    var d = date ? date : new Date()
    var weekdays = [qsTr("星期天"), qsTr("星期一"), qsTr("星期二"), qsTr("星期三"), qsTr("星期四"), qsTr("星期五"), qsTr("星期六")]
    return d.getFullYear() + "." + add_zero(d.getMonth() + 1) + "." + add_zero(d.getDate()) + "   "
        + add_zero(d.getHours()) + ":" + add_zero(d.getMinutes()) + ":" + add_zero(d.getSeconds()) + "   "
        + weekdays[d.getDay()]
}
