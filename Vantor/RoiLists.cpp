#include "RoiLists.h"
#include "AppFolder.h"
#include "UserFile.h"

#include "BaseSetting.h"
#include "CallAlg.h"
#include "CustomInput.h"
#include "CustomOutput.h"
#include "DynamicRangeInput.h"
#include "LogBoth.h"
#include "Logger.h"
#include "MtfInput.h"
#include "Notifier.h"
#include "Roi.h"
#include "RunReason.h"
#include "SDrPatchInfo.h"
#include "SiemensLayout.h"
#include "SiemensStarInput.h"
#include "SafeSave.h"
#include "StatusText.h"
#include "TextValue.h"
#include "TvLineInput.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <opencv2/imgproc.hpp>

namespace {

// A ROI file with more regions than this is not a chart drawn by hand.
const int kMaxRegions = 10000;
// Nor is one larger than this.
const qint64 kMaxRoiFileBytes = 4 * 1024 * 1024;

// The decimal integer of FIELD (blanks around it ignored).
bool intField(const QString& field, int& out)
{
    bool ok = false;
    out = field.trimmed().toInt(&ok, 10);
    return ok;
}

struct RoiLine
{
    int v[6];
};

// A region of the list. The list keeps it alive for the pages: QML, which
// receives it from getRoi, must never collect it.
Roi* newRegion(int x, int y, int width, int height)
{
    Roi* r = new Roi(x, y, width, height, nullptr);
    QQmlEngine::setObjectOwnership(r, QQmlEngine::CppOwnership);
    return r;
}

} // namespace

RoiLists::RoiLists(QObject* parent)
    : PatchBase(parent)
    , appDir(appFolder())
{
}

RoiLists::~RoiLists()
{
    const QVariantList gone = roiList;
    roiList.clear();
    dropRegions(gone, true);
    dropLastRun();
}

void RoiLists::dropRegions(const QVariantList& gone, bool now)
{
    const auto release = [now](QObject* o) {
        if (now)
            delete o;
        else
            o->deleteLater();
    };
    QList<QObject*> regions, settings;
    for (const QVariant& v : gone) {
        Roi* r = qobject_cast<Roi*>(v.value<QObject*>());
        // A region listed twice, or still (again) in the list, stays.
        bool listed = false;
        for (int i = 0; r && i < roiList.size() && !listed; ++i)
            listed = regionAt(i) == r;
        if (!r || listed || regions.contains(r))
            continue;
        regions.append(r);
        if (QObject* result = r->result) {
            unlistFromLastRun(result, nullptr);
            r->result = nullptr;
            r->bSuccess = false;
            release(result);
        }
        QObject* s = r->setting;
        r->setting = nullptr;
        bool held = false;
        for (int i = 0; s && i < roiList.size() && !held; ++i)
            held = regionAt(i) && regionAt(i)->setting == s;
        if (s && !held && !settings.contains(s))
            settings.append(s);
    }
    for (QObject* s : settings)
        release(s);
    for (QObject* r : regions)
        release(r);
}

void RoiLists::dropLastRun()
{
    // The container of the last run goes with the failed records it listed;
    // the others belong to their regions (which may have freed them already,
    // so the container's list is not read here).
    for (const QPointer<QObject>& failed : m_lastRunFailed)
        delete failed.data();
    m_lastRunFailed.clear();
    delete m_lastRunOutput.data();
    m_lastRunOutput.clear();
}

Roi* RoiLists::regionAt(int index) const
{
    if (!validIndex(index))
        return nullptr;
    return qobject_cast<Roi*>(roiList.at(index).value<QObject*>());
}

QVariantList RoiLists::getRoiList() const
{
    return roiList;
}

void RoiLists::setRoiList(const QVariantList& list)
{
    if (!roiList.isSharedWith(list)) {
        const QVariantList gone = roiList;
        roiList = list;
        dropRegions(gone);
    }
    emit roiListChanged(roiList);
}

QObject* RoiLists::getRoi(int index)
{
    if (!validIndex(index)) {
        ASSERT(0);
        return nullptr;
    }
    return regionAt(index);
}

void RoiLists::addRoi(int x, int y, int width, int height)
{
    FUNCTION_TRACE;
    Roi* r = newRegion(x, y, width, height);
    roiList.append(QVariant::fromValue(r));
    emit roiListChanged(roiList);
    emit fineRoiChanged(roiList);
}

void RoiLists::deleteRoi(int index)
{
    FUNCTION_TRACE;
    if (index >= roiList.size()) {
        ASSERT(0);
        return;
    }
    if (index >= 0)
        dropRegions({roiList.takeAt(index)});
    emit roiListChanged(roiList);
}

void RoiLists::clear()
{
    FUNCTION_TRACE;
    const QVariantList gone = roiList;
    roiList.clear();
    dropRegions(gone);
    emit roiListChanged(roiList);
    emit fineRoiChanged(roiList);
}

void RoiLists::findRoi(int type, int index)
{
    FUNCTION_TRACE;
    static const int steps[3] = {1, 5, 25};
    const int step = (actualy >= 0 && actualy <= 2) ? steps[actualy] : 0;
    if (type == 0)
        moveWhole(step, index);
    else if (type == 1)
        moveEdge(step, index);
    emit fineRoiChanged(roiList);
    emit roiListChanged(roiList);
}

void RoiLists::moveWhole(int step, int dir)
{
    for (int i = 0; i < roiList.size(); ++i) {
        Roi* r = regionAt(i);
        if (!r || !r->bFine)
            continue;
        replaceResult(r, nullptr);  // the result no longer matches the rectangle
        int x = r->x, y = r->y;
        switch (dir) {
        case 0: y -= step; break;
        case 1: x += step; break;
        case 2: y += step; break;
        case 3: x -= step; break;
        default: break;
        }
        Logger::instance()->logToConsole(LOG_DEBUG, "x:%d,y:%d,width:%d,height:%d", x, y, r->width, r->height);
        // With an image the region stays inside it, up to the same right
        // and bottom limit as an edge move.
        if (!srcImg.isNull()) {
            x = std::min(x, srcImg.width() - 1 - r->width);
            y = std::min(y, srcImg.height() - 1 - r->height);
        }
        r->setX(std::max(x, 0));
        r->setY(std::max(y, 0));
    }
}

void RoiLists::moveEdge(int step, int edge)
{
    const int W = srcImg.width();
    const int H = srcImg.height();
    for (int i = 0; i < roiList.size(); ++i) {
        Roi* r = regionAt(i);
        if (!r || !r->bFine)
            continue;
        replaceResult(r, nullptr);
        int x = r->x, y = r->y, w = r->width, h = r->height;
        switch (edge) {
        case 0: y -= step; h += step; break;
        case 1: y += step; h -= step; break;
        case 2: w += step; break;
        case 3: w -= step; break;
        case 4: h += step; break;
        case 5: h -= step; break;
        case 6: x -= step; w += step; break;
        case 7: x += step; w -= step; break;
        default: break;
        }
        const int xc = std::max(x, 0);
        const int yc = std::max(y, 0);
        // Right and bottom edges stay inside the image; a size never goes
        // below zero.
        const int wc = std::max(std::min(xc + w, W - 1) - xc, 0);
        const int hc = std::max(std::min(yc + h, H - 1) - yc, 0);
        r->setX(xc);
        r->setY(yc);
        r->setWidth(wc);
        r->setHeight(hc);
    }
}

void RoiLists::setActualy(int a)
{
    actualy = a;
}

void RoiLists::setRoiModel(int index, int model)
{
    FUNCTION_TRACE;
    Roi* r = regionAt(index);
    if (!r) {
        logBoth(LOG_ERROR, QStringLiteral("index set not right"));
        return;
    }
    // A result of another kind is no result of this region any more.
    if (r->method != model)
        replaceResult(r, nullptr);
    r->setMethod(model);
    emit roiListChanged(roiList);
}

void RoiLists::setRoiFineFlag(int index, bool bFine)
{
    Roi* r = regionAt(index);
    if (!r) {
        logBoth(LOG_ERROR, QStringLiteral("index set not right"));
        return;
    }
    r->setBFine(bFine);
    emit fineRoiChanged(roiList);
}

void RoiLists::setRoiSetting(int index, QObject* pSetting)
{
    Roi* r = regionAt(index);
    if (!r) {
        logBoth(LOG_ERROR, QStringLiteral("index set not right"));
        return;
    }
    r->setSetting(pSetting);
}

void RoiLists::setRoiSettingByType(int index, int type)
{
    Roi* r = regionAt(index);
    if (!r)
        return;
    // The result was measured with the setting being replaced.
    replaceResult(r, nullptr);
    r->setSettingByType(type);
    emit sendSettingOfIndex(r->setting);
}

void RoiLists::dropSetting(QObject* pSetting)
{
    if (!pSetting)
        return;
    for (int i = 0; i < roiList.size(); ++i)
        if (Roi* r = regionAt(i); r && r->setting == pSetting)
            return;
    pSetting->deleteLater();
}

void RoiLists::updateRoi()
{
    emit fineRoiChanged(roiList);
}

namespace {

// The setting kind each measurement kind of a region reads.
int settingKindOf(int method)
{
    switch (method) {
    case METHOD_TVLINE: return SET_TVLINE;
    case METHOD_MTF: return SET_SFR;
    case METHOD_DR: return SET_DRMORE;
    case METHOD_SIEMENS: return SET_SIEMENSSTAR;
    default: return -1;
    }
}

} // namespace

ObjectBase* RoiLists::createModelInput(Roi* region, QString* why)
{
    const auto refuse = [why](const QString& text) -> ObjectBase* {
        if (why)
            *why = text;
        return nullptr;
    };
    if (!region)
        return refuse(errorText(TARVO_ERROR_ROI_NOT_SET));
    const int method = region->method;
    if (method < 0)
        return refuse(tr("没有选择测量类型"));
    const int setKind = settingKindOf(method);
    if (setKind < 0)
        return refuse(tr("此测量类型不能在自定义图卡上测量"));
    BaseSetting* bs = qobject_cast<BaseSetting*>(region->setting);
    if (!region->setting)
        return refuse(tr("没有测量设置"));
    // A setting of another kind holds none of the fields this kind reads.
    if (bs && bs->nSetType != setKind)
        return refuse(tr("测量设置与测量类型不符"));
    const cv::Mat M = wholeImageMatrix();
    cv::Rect R = region->rect();
    // The measurement cuts the region out of the image: it must be a
    // non-empty rectangle inside it.
    if (!rectInside(R, M.cols, M.rows)) {
        logBoth(LOG_ERROR, QStringLiteral("roi out of image: %1, %2, %3, %4").arg(R.x).arg(R.y).arg(R.width).arg(R.height));
        return refuse(errorText(TARVO_ERROR_ROI_OUT_OF_IMAGE));
    }
    QObject* set = region->setting;
    switch (method) {
    case METHOD_MTF: {
        MtfInput* in = new MtfInput(nullptr);
        in->m_image = M;
        in->overSample = 4;
        in->bFlag = false;
        in->fScale = 1.0f;
        in->roi = R;
        return in;
    }
    case METHOD_DR: {
        std::vector<cv::Rect> rects;
        std::vector<float> layoutDensities;
        calcPatches(R, set->property("stepType").toInt(), rects, layoutDensities);
        // Density i belongs to grey step i: a list of another length is for
        // another chart.
        if (bs && bs->densities.size() != static_cast<int>(rects.size()))
            return refuse(tr("灰阶图卡有%1个色块，密度列表有%2个值").arg(rects.size()).arg(bs->densities.size()));
        DynamicRangeInput* in = new DynamicRangeInput(nullptr);
        in->m_image = M;
        if (bs) {
            in->densityVec.assign(bs->densities.begin(), bs->densities.end());
            in->incidentLux = bs->incidentLux;
            in->aperture = bs->aperture;
            in->shotTime = bs->shotTime;
        }
        for (const cv::Rect& pr : rects) {
            SDrPatch patch;
            patch.image = M(pr & cv::Rect(0, 0, M.cols, M.rows));
            patch.rect = pr;
            in->patchVec.push_back(patch);
        }
        in->patches = static_cast<int>(rects.size());
        return in;
    }
    case METHOD_TVLINE: {
        TvLineInput* in = new TvLineInput(nullptr);
        cv::cvtColor(M(R), in->m_image, cv::COLOR_BGR2GRAY);
        in->type = set->property("type").toInt();
        in->dir = set->property("dir").toInt();
        in->picHeight = M.rows;
        return in;
    }
    case METHOD_SIEMENS: {
        // The region is the whole chart: the star and its grey patches lie
        // inside it as the built-in layout places them.
        const SiemensLayout layout(R);
        if (!bs || bs->densities.size() != SiemensLayout::kGreyPatches)
            return refuse(tr("西门子星图卡需要%1个参考密度，设置中有%2个")
                              .arg(SiemensLayout::kGreyPatches)
                              .arg(bs ? bs->densities.size() : 0));
        SiemensStarInput* in = new SiemensStarInput(nullptr);
        in->m_image = M;
        in->setRoi(layout.star());
        in->setNSegment(set->property("nSegment").toInt());
        in->setNRadiusSample(set->property("nRadius").toInt());
        in->setDensity(std::vector<float>(bs->densities.begin(), bs->densities.end()));
        in->setPatches(layout.greyPatches());
        in->setSiemensType(static_cast<enSiemensType>(set->property("type").toInt()));
        return in;
    }
    default:
        return nullptr;
    }
}

namespace {

// The operator's name of measurement kind METHOD, as the page's table shows
// it.
QString kindText(int method)
{
    // The names the custom page's ROI table shows, from its own catalogue.
    switch (method) {
    case METHOD_TVLINE: return QCoreApplication::translate("CustomPageModel", "楔形线Tvline");
    case METHOD_MTF: return QCoreApplication::translate("CustomPageModel", "斜边SFR");
    case 2: return QCoreApplication::translate("CustomPageModel", "频率线");
    case METHOD_DR: return QCoreApplication::translate("CustomPageModel", "灰阶");
    case METHOD_SIEMENS: return QCoreApplication::translate("CustomPageModel", "西门子星");
    default: return QCoreApplication::translate("CustomPageModel", "未知");
    }
}

// One line on a failed run: the text of CODE and the reason RECORD (may be
// null) carries.
QString runFailure(int code, const QObject* record)
{
    const QString reason = runReason(record);
    return reason.isEmpty() ? errorText(code) : errorText(code) + QStringLiteral(": ") + reason;
}

} // namespace

QString RoiLists::failureText() const
{
    return m_failures.join(QLatin1Char('\n'));
}

void RoiLists::noteFailure(int index, const QString& why)
{
    const Roi* r = regionAt(index);
    // The region as the page's table names it, with its kind.
    const QString name = r ? QStringLiteral("%1:[%2,%3,%4,%5] %6")
                                 .arg(index).arg(r->x).arg(r->y).arg(r->width).arg(r->height).arg(kindText(r->method))
                           : QString::number(index);
    logBoth(LOG_ERROR, QStringLiteral("roi %1 not measured: %2").arg(name, why));
    m_failures.append(QStringLiteral("%1: %2").arg(name, why));
}

void RoiLists::unlistFromLastRun(QObject* record, QObject* replacement)
{
    CustomOutput* last = qobject_cast<CustomOutput*>(m_lastRunOutput.data());
    if (!last || !record)
        return;
    std::vector<ObjectBase*> listed = last->outputVec();
    bool changed = false;
    for (ObjectBase*& o : listed)
        if (o == record) {
            o = dynamic_cast<ObjectBase*>(replacement);
            changed = true;
        }
    if (changed)
        last->setOutputVec(listed);
}

void RoiLists::replaceResult(Roi* region, QObject* result)
{
    if (!region)
        return;
    QObject* old = region->result;
    if (old && old != result)
        unlistFromLastRun(old, result);
    region->setResult(result);
}

TARVORETURN RoiLists::doAnalysis(ObjectBase** ppResult)
{
    FUNCTION_TRACE;
    m_failures.clear();
    if (srcImg.isNull()) {
        logBoth(LOG_ERROR, QStringLiteral("source image not set"));
        return TARVO_ERROR_CUSTOM;
    }
    dropLastRun();

    std::vector<std::unique_ptr<ObjectBase>> inputs;
    std::vector<ObjectBase*> entries;
    QList<int> measured;  // list index of each input, in input order
    for (int i = 0; i < roiList.size(); ++i) {
        Roi* r = regionAt(i);
        QString why;
        std::unique_ptr<ObjectBase> in(createModelInput(r, &why));
        entries.push_back(in.get());
        if (!in) {
            noteFailure(i, why);
            replaceResult(r, nullptr);
            continue;
        }
        inputs.push_back(std::move(in));
        measured.append(i);
    }
    if (roiList.isEmpty())
        m_failures.append(tr("没有可测量的ROI"));

    CustomInput custom(nullptr);
    custom.setInputVec(entries);
    ObjectBase* output = nullptr;
    const TARVORETURN hr = CallAlg(&custom, &output);
    m_lastRunOutput = output;
    CustomOutput* out = qobject_cast<CustomOutput*>(output);
    const std::vector<ObjectBase*> outputs = out ? out->outputVec() : std::vector<ObjectBase*>();

    // Each region takes its own output; a failed region holds none (its
    // record stays listed in the run's record, which saves skip).
    int good = 0;
    TARVORETURN firstFailure = measured.isEmpty() ? TARVO_ERROR_CUSTOM_ROI : TARVO_OK;
    const bool paired = static_cast<int>(outputs.size()) == measured.size();
    if (!paired)
        logBoth(LOG_ERROR, QStringLiteral("result number not match the roi number"));
    for (int k = 0; k < measured.size(); ++k) {
        const int i = measured[k];
        Roi* r = regionAt(i);
        ObjectBase* o = paired ? outputs[static_cast<size_t>(k)] : nullptr;
        const TARVORETURN code = o ? o->m_nResult : (hr < 0 ? hr : TARVO_ERROR_FAILED);
        replaceResult(r, code >= 0 ? o : nullptr);
        if (code >= 0) {
            ++good;
            continue;
        }
        noteFailure(i, runFailure(code, o));
        if (o)
            m_lastRunFailed.append(QPointer<QObject>(o));
        if (firstFailure == TARVO_OK)
            firstFailure = code;
    }
    if (!paired && out) {
        // Records no region could take are not handed on.
        for (ObjectBase* o : outputs)
            delete o;
        out->setOutputVec({});
    }

    // The run stands when a region was measured; the failed ones are named
    // in failureText.
    const TARVORETURN runCode = good > 0 ? TARVO_OK : firstFailure;
    if (output)
        output->m_nResult = runCode;
    *ppResult = output;
    if (good > 0)
        emit analysisFinished(output);
    emit roiListChanged(roiList);
    return runCode;
}

void RoiLists::roiResult(QObject* pResult)
{
    FUNCTION_TRACE;
    CustomOutput* out = qobject_cast<CustomOutput*>(pResult);
    if (!out)
        return;
    // The last run handed its records to its regions itself.
    if (pResult == m_lastRunOutput.data())
        return;
    const std::vector<ObjectBase*> outputs = out->outputVec();
    if (static_cast<int>(outputs.size()) != roiList.size()) {
        logBoth(LOG_ERROR, QStringLiteral("result number not match the roi number"));
        return;
    }
    // Every region takes its output; one whose output failed holds none: a
    // region never keeps showing an earlier success after a failure.
    for (int i = 0; i < roiList.size(); ++i) {
        ObjectBase* o = outputs[static_cast<size_t>(i)];
        if (Roi* r = regionAt(i); r && o)
            replaceResult(r, o->m_nResult >= 0 ? o : nullptr);
    }
}

void RoiLists::analysisRoi(int index)
{
    m_failures.clear();
    Roi* r = regionAt(index);
    if (!r) {
        emit analysisFailed();
        return;
    }
    QString why;
    std::unique_ptr<ObjectBase> input(createModelInput(r, &why));
    if (!input) {
        logBoth(LOG_DEBUG, QStringLiteral("not set method"));
        noteFailure(index, why);
        replaceResult(r, nullptr);
        emit analysisFailed();
        emit roiListChanged(roiList);
        return;
    }
    CustomInput custom(nullptr);
    custom.setInputVec({input.get()});
    ObjectBase* output = nullptr;
    const TARVORETURN hr = CallAlg(&custom, &output);
    std::unique_ptr<CustomOutput> out(dynamic_cast<CustomOutput*>(output));
    std::vector<ObjectBase*> outputs = out ? out->outputVec() : std::vector<ObjectBase*>();
    if (outputs.empty()) {
        assertLine("ouputvec.size() > 0", __PRETTY_FUNCTION__, __FILE__, __LINE__);
        noteFailure(index, errorText(hr < 0 ? hr : TARVO_ERROR_FAILED));
        replaceResult(r, nullptr);
        emit analysisFailed();
        emit roiListChanged(roiList);
        return;
    }
    for (size_t k = 1; k < outputs.size(); ++k)
        delete outputs[k];
    ObjectBase* o = outputs.front();
    if (o->m_nResult < 0) {
        // A failed measurement is named; the region holds no result.
        noteFailure(index, runFailure(o->m_nResult, o));
        delete o;
        replaceResult(r, nullptr);
        emit analysisFailed();
        emit roiListChanged(roiList);
        return;
    }
    replaceResult(r, o);
    emit roiListChanged(roiList);
    showResult(index);
}

void RoiLists::showResult(int index)
{
    Roi* r = regionAt(index);
    if (!r) {
        ASSERT(0);
        return;
    }
    // A failed measurement has nothing to show: it is measured again.
    if (r->result && r->bSuccess)
        emit sendRoiResult(r->result, r->setting, r->method);
    else
        emit noResultToShow(index);
}

QString RoiLists::baseName(const QString& szImgPath)
{
    QString name = szImgPath.mid(szImgPath.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return kelvane::isSafeName(name) ? name : QString();
}

QString RoiLists::chartFolder(const QString& base) const
{
    return QStringLiteral("%1/%2/%3/%4").arg(appDir, QStringLiteral("Charts")).arg(8).arg(base);
}

void RoiLists::save(QString szImgPath)
{
    const QString base = baseName(szImgPath);
    if (base.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("image name not allowed: %1").arg(szImgPath));
        notifyCritical(QStringLiteral("Error"), errorText(TARVO_ERROR_INVALID_PARAM));
        return;
    }
    const QString folder = chartFolder(base);
    Logger::instance()->logToConsole(LOG_DEBUG, "save path:%s", folder.toUtf8().constData());
    const QString file = QStringLiteral("%1/%2").arg(folder, QStringLiteral("roi.csv"));
    QString why;
    if (!pathStaysInside(appDir, file, &why)) {
        logBoth(LOG_ERROR, QStringLiteral("roi file not written: %1").arg(why));
        notifyCritical(QStringLiteral("Error"), errorText(TARVO_ERROR_INVALID_PARAM));
        return;
    }
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    Logger::instance()->logToConsole(LOG_DEBUG, "roi file path:%s", file.toUtf8().constData());

    QString text;
    const QString fmt = QStringLiteral("%1,%2,%3,%4,%5,%6\n");
    text += fmt.arg(0).arg(0).arg(srcImg.width()).arg(srcImg.height()).arg(-1).arg(-1);
    for (int i = 0; i < roiList.size(); ++i) {
        Roi* r = regionAt(i);
        if (!r)
            continue;
        const BaseSetting* s = qobject_cast<const BaseSetting*>(r->setting);
        const int setType = s ? s->nSetType : -1;
        text += fmt.arg(r->x).arg(r->y).arg(r->width).arg(r->height).arg(r->method).arg(setType);
    }
    // Written beside the old file and renamed over it: the old list stays
    // until the new one is complete.
    if (!saveFileContents(file, text.toUtf8(), &why)) {
        logBoth(LOG_ERROR, QStringLiteral("write roi file failed: %1").arg(why));
        notifyCritical(QStringLiteral("Error"), errorText(TARVO_ERROR_FILE_OPEN));
        return;
    }
    // Each region's settings file belongs to the chart as much as the ROI
    // file: one that cannot be written is reported, and the save is not
    // announced as finished.
    TARVORETURN failed = TARVO_OK;
    for (int i = 0; i < roiList.size(); ++i) {
        Roi* r = regionAt(i);
        BaseSetting* s = r ? qobject_cast<BaseSetting*>(r->setting) : nullptr;
        if (!s)
            continue;
        const TARVORETURN hr = s->save(base, QStringLiteral("%1").arg(i));
        if (hr < 0) {
            logBoth(LOG_ERROR, QStringLiteral("save setting of roi %1 failed: %2").arg(i).arg(hr));
            if (failed == TARVO_OK)
                failed = hr;
        }
    }
    if (failed < 0) {
        notifyCritical(QStringLiteral("Error"), errorText(failed));
        return;
    }
    emit saveFinished();
}

void RoiLists::load(QString szImgPath)
{
    FUNCTION_TRACE;
    const QString base = baseName(szImgPath);
    if (base.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("image name not allowed: %1").arg(szImgPath));
        return;
    }
    const QString file = QStringLiteral("%1/%2").arg(chartFolder(base), QStringLiteral("roi.csv"));
    Logger::instance()->logToConsole(LOG_DEBUG, "roi file:%s", file.toUtf8().constData());
    QString refused;
    if (!checkUserFile(file, kMaxTextFileBytes, &refused)) {
        logBoth(LOG_ERROR, QStringLiteral("roi file not read: %1").arg(refused));
        return;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logBoth(LOG_ERROR, QStringLiteral("open file failed!!"));
        return;
    }
    const auto broken = [&](const QString& why) {
        logBoth(LOG_ERROR, QStringLiteral("roi file broken: %1 (%2)").arg(why, file));
        notifyCritical(QStringLiteral("Error"), errorText(TARVO_ERROR_INVALID_PARAM));
    };
    if (in.size() > kMaxRoiFileBytes) {
        broken(QStringLiteral("file too large"));
        return;
    }

    // Parse the whole file first; the list is replaced only when every line
    // is sound, so a broken file leaves the user's regions as they were.
    std::vector<RoiLine> lines;
    int lineNo = 0;
    while (!in.atEnd()) {
        QByteArray raw = in.readLine();
        ++lineNo;
        const int nul = raw.indexOf('\0');
        if (nul >= 0)
            raw.truncate(nul);
        const QString text = QString::fromUtf8(raw);
        if (text.trimmed().isEmpty())
            continue;  // a blank line holds no region
        const QStringList fields = text.split(QLatin1Char(','));
        RoiLine l;
        if (fields.size() < 6) {
            broken(QStringLiteral("line %1 has fewer than six fields").arg(lineNo));
            return;
        }
        for (int k = 0; k < 6; ++k)
            if (!intField(fields[k], l.v[k])) {
                broken(QStringLiteral("line %1 field %2 is no number").arg(lineNo).arg(k + 1));
                return;
            }
        if (!lines.empty() && (l.v[2] < 0 || l.v[3] < 0)) {
            broken(QStringLiteral("line %1 has a negative size").arg(lineNo));
            return;
        }
        // -1 is a region without a setting (as save writes it).
        if (!lines.empty() && (l.v[5] < -1 || l.v[5] > SET_DOTPATTERN)) {
            broken(QStringLiteral("line %1 names no kind of setting").arg(lineNo));
            return;
        }
        if (static_cast<int>(lines.size()) > kMaxRegions) {
            broken(QStringLiteral("more than %1 regions").arg(kMaxRegions));
            return;
        }
        lines.push_back(l);
    }
    in.close();
    if (lines.empty()) {
        broken(QStringLiteral("no header"));
        return;
    }
    const RoiLine& header = lines.front();
    if (header.v[2] != srcImg.width() || header.v[3] != srcImg.height()) {
        Logger::instance()->logToConsole(LOG_DEBUG, "width: %d,height:%d, src width: %d, src height: %d", header.v[2],
                                         header.v[3], srcImg.width(), srcImg.height());
        emit wrongImage(header.v[2], header.v[3]);
        return;
    }

    const QVariantList gone = roiList;
    roiList.clear();
    dropRegions(gone);
    std::vector<int> setTypes;
    for (size_t k = 1; k < lines.size(); ++k) {
        const RoiLine& l = lines[k];
        Roi* r = newRegion(l.v[0], l.v[1], l.v[2], l.v[3]);
        r->setMethod(l.v[4]);
        setTypes.push_back(l.v[5]);
        roiList.append(QVariant::fromValue(r));
    }
    for (int i = 0; i < roiList.size(); ++i)
        regionAt(i)->readSetting(base, QStringLiteral("%1").arg(i), setTypes[static_cast<size_t>(i)]);
    emit roiListChanged(roiList);
    emit fineRoiChanged(roiList);
}
