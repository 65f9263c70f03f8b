/*
 * Turns rectangles drawn on a scaled-down photograph into image pixels and runs the chart
 * measurement named by the first list entry. A picture has to be set first, because that fixes the
 * page scale by which both the rectangles and the magnifier position are divided. addRoi then
 * checks and converts the list, and analysis picks one of three runs; each fills an input, calls
 * CallAlg and takes over the record it gives back. A failed run ends in a message box, a good one
 * in handOut, which keeps the record alive for its receivers. The busy flag holds the magnifier
 * off meanwhile.
 */
#include "SrcRoiOffer.h"

#include "AnalysisPage/ImgPreview.h"
#include "AnalysisPage/ImgProvider.h"
#include "MainPage/AppEngine.h"
#include "MainPage/ScreenArea.h"
#include "SettingPage/gdcwSet/DensityFile.h"
#include "SettingPage/gdcwSet/InputStdColor.h"
#include "SettingPage/SetPageData.h"

#include "CallAlg.h"
#include "Color24Input.h"
#include "Color24Output.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "GrayChartInput.h"
#include "GrayChartOutput.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "ScalarGrid.h"
#include "RunReason.h"
#include "StatusCodes.h"
#include "StatusText.h"

#include <QColor>
#include <QDebug>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

// The most recently constructed object; null before the first one and again once that object is
// destroyed.
SrcRoiOffer* g_pSrcRoiOffer = nullptr;
QVector<QRect> g_vecRoiRects;
float g_fRoiScaleX = 1.0f;
float g_fRoiScaleY = 1.0f;
QSize g_anaGridSize(0, 0);

int SrcRoiOffer::m_method = 0;

namespace {

// The number of a text, C locale; false when it is none.
bool numberOf(const QString& text, double* v)
{
    bool ok = false;
    *v = QLocale::c().toDouble(text.trimmed(), &ok);
    // The text forms of infinity and NaN convert without error, so the finite check is what keeps
    // them out of the rectangle arithmetic.
    return ok && std::isfinite(*v);
}

// The four numbers of a rectangle entry (already checked).
void rectOf(const QVariant& entry, double out[4])
{
    // The first four strings are indexed without a size test and the results of numberOf are
    // ignored, so checkRoiList must have accepted the entry before.
    const QStringList s = entry.toStringList();
    for (int k = 0; k < 4; ++k)
        numberOf(s[k], &out[k]);
}

} // namespace

void showErrorBox(QString text)
{
    notifier()->message(Notifier::Information, QString(), text);
}

SrcRoiOffer::SrcRoiOffer()
    : QObject(nullptr)
    , m_pSrcImgProvider(nullptr)
    , m_pEnlargedImgProvider(nullptr)
{
    g_vecRoiRects.clear();
    m_pSrcImgProvider = new ImgProvider();
    m_pEnlargedImgProvider = new ImgProvider();
    g_pSrcRoiOffer = this;
}

SrcRoiOffer::~SrcRoiOffer()
{
    qDebug() << "In SrcRoiOffer::~SrcRoiOffer";
    // Once the engine has taken the providers it deletes them itself; deleting them here too would
    // free them twice.
    if (m_ownsProviders) {
        delete m_pSrcImgProvider;
        delete m_pEnlargedImgProvider;
    }
    // A newer object may have taken over the global pointer, and its entry must survive the end of
    // this one.
    if (g_pSrcRoiOffer == this)
        g_pSrcRoiOffer = nullptr;
}

void SrcRoiOffer::registerProviders()
{
    if (!m_ownsProviders)
        return;
    // The first registration decides: if it is refused, both providers stay owned here and a later
    // call can try again.
    if (addEngineImageProvider(QStringLiteral("SrcRoiImage1"), m_pSrcImgProvider)) {
        addEngineImageProvider(QStringLiteral("SrcEnLgImg2"), m_pEnlargedImgProvider);
        m_ownsProviders = false;
    }
}

void SrcRoiOffer::writeBlkNum(const QSize& sz)
{
    m_blkNum = sz;
    emit blkNumChanged();
}

QSize SrcRoiOffer::halfScreenLimit(const QSize& avail)
{
    // Truncates odd sizes, so 1365 x 767 gives 682 x 383.
    return QSize(int(avail.width() * 0.5), int(avail.height() * 0.5));
}

float SrcRoiOffer::axisScale(int limit, int size)
{
    // A limit of 960 for a size of 4000 gives 0.24, while a size of 800 gives 1, so small pictures
    // are not enlarged. Sizes or limits of zero also give 1, which keeps the later divisions by
    // the scale away from zero.
    return (size > 0 && limit > 0 && limit < size) ? float(limit) / float(size) : 1.0f;
}

bool SrcRoiOffer::holdsCentre(const QRect& rect, const QSize& img)
{
    // Halves are taken as doubles so that odd sizes keep their true centre: for a width of 101 it
    // is 50.5, and a rectangle with x 50 and width 1 holds it. The left and top edges count as
    // inside, the right and bottom edges do not.
    const double cx = img.width() / 2.0, cy = img.height() / 2.0;
    return rect.x() <= cx && rect.y() <= cy && double(rect.x()) + rect.width() > cx
        && double(rect.y()) + rect.height() > cy;
}

void SrcRoiOffer::setImgPath(QString path)
{
    m_imgPath = path;
    // The pixels come from the preview's shared picture and not from the path, so the preview must
    // already hold this photograph. The path itself is only stored for the measurement inputs.
    m_srcImg = ImgPreview::s_srcImg;
    const QSize limit = halfScreenLimit(availableScreenSize());
    const int W = m_srcImg.width(), H = m_srcImg.height();
    // One scale for both axes, the smaller one: the photograph keeps its
    // shape (a 3:2 picture is not squashed into the screen's 16:9).
    const float scale = std::min(axisScale(limit.width(), W), axisScale(limit.height(), H));
    // For 6000 x 4000 pixels and a limit of 960 x 540 the axis scales are 0.16 and 0.135; 0.135
    // wins and the page shows 810 x 540.
    g_fRoiScaleX = scale;
    g_fRoiScaleY = scale;
    QImage shown;
    if (!m_srcImg.isNull()) {
        // The lower bound of 1 keeps a very narrow picture from being rounded to a width of zero.
        const int w = std::max(1, int(std::lround(W * double(scale))));
        const int h = std::max(1, int(std::lround(H * double(scale))));
        shown = m_srcImg.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // A null photograph also replaces the old one here. The provider is filled before the signal
    // so that a page reloading on it finds the new picture.
    m_pSrcImgProvider->setImage(shown);
    emit imgPathChanged();
}

void SrcRoiOffer::calFlare(QVariant t_v)
{
    // Stays in force for later captures until called again; the grey chart run reads it, the grey
    // row of a colour run does not.
    m_ifCalFlare = t_v.toBool();
    qDebug() << "m_ifCalFlare = " << (m_ifCalFlare ? "true" : "false") << t_v;
}

void SrcRoiOffer::setBusyTrue()
{
    m_bBusy = true;
}

void SrcRoiOffer::setBusyFalse()
{
    m_bBusy = false;
}

void SrcRoiOffer::needEnlarged(QVariant t_mousex, QVariant t_mousey)
{
    // Requests that arrive while busy are dropped, not queued.
    if (m_bBusy)
        return;
    m_bBusy = true;
    magnify(t_mousex.toInt(), t_mousey.toInt());
}

void SrcRoiOffer::setBlkNum(QSize t_sz)
{
    m_blkNum = t_sz;
    emit blkNumChanged();
}

void SrcRoiOffer::setOnlyCorParaDist(int t_type, QVariantList t_para)
{
    // A type other than 0 makes the next distortion run a correction-only one, which then uses up
    // both the type and the values.
    m_iCorParaType = t_type;
    m_vecCorPara.clear();
    for (const QVariant& v : t_para) {
        const QStringList s = v.toStringList();
        // An empty or unreadable entry becomes 0 instead of being skipped, so the following values
        // keep their positions.
        m_vecCorPara.push_back(s.isEmpty() ? 0.0f : s.first().toFloat());
    }
    qDebug() << "In SrcRoiOffer::setOnlyCorParaDist type, count =" << t_type << m_vecCorPara.size();
    for (float f : m_vecCorPara)
        qDebug() << "  value" << f;
}

void SrcRoiOffer::release()
{
    qDebug() << "In SrcRoiOffer::release()";
}

// Builds a 141 x 181 picture from a cursor position in page coordinates: a square view at four
// times the size on top, and two lines of text with position and colour below. Each way out clears
// the busy flag that needEnlarged has set.
void SrcRoiOffer::magnify(int x, int y)
{
    if (m_srcImg.isNull()) {
        m_bBusy = false;
        return;
    }
    const QImage img = m_srcImg.convertToFormat(QImage::Format_RGB888);
    const int W = img.width(), H = img.height();
    // Back from page to image pixels: at a scale of 0.25, page x 100 is image column 400.
    const int cx = int(x / g_fRoiScaleX), cy = int(y / g_fRoiScaleY);
    // Cuts out up to 35 pixels on each side of the cursor, less at the borders. Away from them x1
    // - x0 is 70; a cursor far outside the picture makes the difference negative, which becomes 0
    // and leaves the view black.
    const int x0 = std::max(cx - 35, 0), y0 = std::max(cy - 35, 0);
    const int x1 = std::min(W - 1, cx + 35), y1 = std::min(H - 1, cy + 35);
    const int cw = std::max(0, x1 - x0), ch = std::max(0, y1 - y0);

    QImage out(141, 181, QImage::Format_RGB888);
    out.fill(QColor(0, 0, 0));
    if (cw > 0 && ch > 0) {
        const QImage crop = img.copy(x0, y0, cw, ch);
        const QImage big = crop.scaled(4 * cw, 4 * ch, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Position of the cursor's pixel inside the enlarged piece. Away from the borders it is 4
        // * 35 = 140, so view columns 0 to 140 show enlarged columns 70 to 210. With the cursor on
        // column 0 it is 0, and view columns 0 to 69 have no source and stay black.
        const int px = int(4.0 * cw * (double(cx - x0) / cw));
        const int py = int(4.0 * ch * (double(cy - y0) / ch));
        for (int row = 0; row <= 140; ++row) {
            const int sy = py - 70 + row;
            if (sy < 0 || sy >= big.height())
                continue;
            for (int col = 0; col <= 140; ++col) {
                const int sx = px - 70 + col;
                if (sx >= 0 && sx < big.width())
                    out.setPixel(col, row, big.pixel(sx, sy));
            }
        }
    }

    // Black stands in when the cursor is outside the photograph, since reading a pixel there is
    // not valid.
    QRgb under = qRgb(0, 0, 0);
    if (cx >= 0 && cy >= 0 && cx < W && cy < H)
        under = img.pixel(cx, cy);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(Qt::white));
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(0, 161, QString::number(cx) + QStringLiteral(" , ") + QString::number(cy));
    const int r = qRed(under), g = qGreen(under), b = qBlue(under);
    p.drawText(0, 180, QStringLiteral("RGB:%1,%2,%3 #%4%5%6").arg(r).arg(g).arg(b)
                           .arg(QString::number(r, 16).toUpper(), QString::number(g, 16).toUpper(),
                                QString::number(b, 16).toUpper()));
    // The four lines stop one pixel short of (70, 70), so the magnified pixel under the cursor
    // stays visible.
    p.setPen(QPen(QColor(QStringLiteral("#6F6F6F"))));
    p.drawLine(69, 70, 28, 70);
    p.drawLine(71, 70, 112, 70);
    p.drawLine(70, 69, 70, 28);
    p.drawLine(70, 71, 70, 112);
    p.setPen(QPen(Qt::black));
    p.drawLine(0, 0, 140, 0);
    p.drawLine(0, 0, 0, 140);
    p.drawLine(140, 0, 140, 140);
    p.drawLine(0, 140, 140, 140);
    // Painting has to be finished before the image is handed on.
    p.end();

    m_pEnlargedImgProvider->setImage(out);
    // The flag is cleared after the image is stored but before the signal, so a receiver can fetch
    // this view and request the next one at once. The signal carries the page coordinates as they
    // came in.
    m_bBusy = false;
    emit enlargedLcRoiRdy(x, y);
}

// Stops at the first problem, so one message is shown per refused list. A list with only a method
// entry passes, and so does a number that no run belongs to.
bool SrcRoiOffer::checkRoiList(const QVariantList& pRoi)
{
    QString why;
    double v = 0;
    if (pRoi.isEmpty()) {
        why = tr("The capture holds no chart.");
    } else {
        const QStringList method = pRoi[0].toStringList();
        if (method.isEmpty() || !numberOf(method[0], &v))
            why = tr("The capture names no measurement.");
    }
    for (int i = 1; why.isEmpty() && i < pRoi.size(); ++i) {
        const QStringList s = pRoi[i].toStringList();
        bool ok = s.size() >= 4;
        for (int k = 0; ok && k < 4; ++k)
            ok = numberOf(s[k], &v);
        // Entry 0 is the method and entry 1 the chart, so entry 2 is reported as patch 1.
        if (!ok)
            why = i == 1 ? tr("The chart rectangle needs x, y, width and height.")
                         : tr("Patch %1 needs x, y, width and height.").arg(i - 1);
    }
    if (why.isEmpty())
        return true;
    logBoth(LOG_ERROR, QStringLiteral("SrcRoiOffer::addRoi refused: %1").arg(why));
    showErrorBox(why);
    return false;
}

void SrcRoiOffer::addRoi(QVariantList pRoi, int idx)
{
    // Checked before any member changes: a refused list leaves the previous capture as it was.
    if (!checkRoiList(pRoi))
        return;
    m_bBusy = true;
    // Every run is over when this returns, failed or not: the magnifier
    // works again whichever way it ended.
    struct BusyUntilReturn
    {
        bool& busy;
        ~BusyUntilReturn() { busy = false; }
    } busyUntilReturn{m_bBusy};
    m_iChartIdx = idx;
    m_roiList.clear();
    // Method and chart entries are not patches: 26 entries give 24, and a list with the method
    // alone gives -1, which fails the patch checks of the runs that have one.
    m_iPatchNum = pRoi.size() - 2;
    m_method = pRoi[0].toStringList().first().trimmed().toInt(nullptr, 10);
    // Without a chart rectangle the run starts on an empty m_roiList, while g_vecRoiRects keeps
    // the rectangles of the capture before.
    if (pRoi.size() < 2) {
        analysis();
        return;
    }
    // The method entry stays first and unconverted, so the chart is at index 1 here but at index 0
    // in g_vecRoiRects.
    m_roiList.append(pRoi[0]);
    g_vecRoiRects.clear();
    qDebug() << "In SrcRoiOffer::addRoi pRoi =" << pRoi;
    for (int i = 1; i < pRoi.size(); ++i) {
        double r[4];
        rectOf(pRoi[i], r);
        // At a scale of 0.25 the page rectangle 10, 20, 30, 40 becomes 40, 80, 120, 160; fractions
        // are cut off towards zero.
        const int x = int(r[0] / g_fRoiScaleX), y = int(r[1] / g_fRoiScaleY);
        const int w = int(r[2] / g_fRoiScaleX), h = int(r[3] / g_fRoiScaleY);
        g_vecRoiRects.append(QRect(x, y, w, h));
        m_roiList.append(QVariant(QStringList{QString::number(x), QString::number(y), QString::number(w), QString::number(h)}));
    }
    // A distortion chart must cover the centre of the photograph. A refusal here comes after the
    // converted rectangles have been stored.
    if (m_method == 4 && !holdsCentre(g_vecRoiRects.first(), m_srcImg.size())) {
        showErrorBox(errorText(TARVO_ERROR_SELECTION_INCOMPLETE));
        return;
    }
    analysis();
}

void SrcRoiOffer::analysis()
{
    qDebug() << "In SrcRoiOffer::analysis m_method = " << m_method;
    // Methods 5 and 6 share the colour run, which tells them apart itself. Method 3 needs a chart
    // index of 0 or more; without one, as with an unknown method, nothing runs and no message
    // appears.
    switch (m_method) {
    case 5:
    case 6:
        analyseColourChart();
        return;
    case 4:
        analyseDistortion();
        return;
    case 3:
        if (m_iChartIdx >= 0) {
            analyseGreyChart();
            return;
        }
        break;
    default:
        break;
    }
    m_bBusy = false;
}

namespace {

// Shows the failure of a run whose record kept its status in the record: the
// text of CODE, then the reason the run gave (RECORD may be null). Returns
// true when the run failed.
bool reportFailure(int code, const ObjectBase* record)
{
    if (code == 0)
        return false;
    logBoth(LOG_ERROR, QStringLiteral("manual analysis failed: %1").arg(code));
    showErrorBox(failureText(code, runReason(record)));
    return true;
}

} // namespace

void SrcRoiOffer::analyseGreyChart()
{
    // Densities and patches must belong together before anything is copied.
    const int need = g_iDenRows * g_iDenCols;
    QString why;
    if (need < 1 || g_vecDensity.size() < need)
        why = errorText(TARVO_ERROR_DENSITY_INCOMPLETE)
            + tr(" (%1 x %2 densities needed, %3 set)").arg(g_iDenRows).arg(g_iDenCols).arg(g_vecDensity.size());
    else if (m_iPatchNum < need)
        why = errorText(TARVO_ERROR_SELECTION_INCOMPLETE) + tr(" (%1 patches needed, %2 drawn)").arg(need).arg(m_iPatchNum);
    if (!why.isEmpty()) {
        showErrorBox(why);
        return;
    }

    GrayChartInput input(nullptr);
    float lux = 0, aperture = 0, exposure = 0;
    getIndiLuxAperExpo(lux, aperture, exposure);
    input.setSentity(lux, aperture, exposure);
    input.autoManualType = 1;
    if (m_ifCalFlare)
        input.ifCalFlare = 1;
    // Sized for whichever is larger, patches or grid, and filled with zeros past the known
    // densities: 22 patches with 20 densities set leave the last two at 0.
    std::vector<float> densities(size_t(std::max(m_iPatchNum, need)), 0.0f);
    for (int i = 0; i < int(densities.size()) && i < g_vecDensity.size(); ++i)
        densities[size_t(i)] = g_vecDensity[i];
    // The input holds a bare pointer into the vector, which therefore must live until CallAlg has
    // returned.
    input.density = densities.data();
    input.m_method = METHOD_GRAYCHART;
    input.picType = 1;
    input.rows = g_iDenRows;
    input.cols = g_iDenCols;
    input.imgPath = m_imgPath;
    input.roiList = m_roiList;
    // Width carries the columns. It is set before the run, so it changes even if the run fails.
    g_anaGridSize = QSize(g_iDenCols, g_iDenRows);

    ObjectBase* out = nullptr;
    const int ret = CallAlg(&input, &out);
    std::unique_ptr<ObjectBase> output(out);
    // The status inside the record outranks the return value. Without a record the return value
    // counts, and a return of 0 is then still treated as a failure.
    if (reportFailure(output ? output->m_nResult : (ret ? ret : TARVO_ERROR_FAILED), output.get()))
        return;
    m_bBusy = false;
    handOut(output.release(), 3);
}

void SrcRoiOffer::handOut(ObjectBase* record, int method, bool correctOnly)
{
    // Correction-only runs have their own key, 1004 for method 4, so they do not push out the
    // record of a full distortion run.
    std::unique_ptr<ObjectBase>& slot = m_records[correctOnly ? method + kCorrectOnlyKey : method];
    // The old record lives until this function ends, after the signal, so directly connected
    // receivers can move from the old to the new one while both exist. The new one stays valid
    // until the next record under the same key or the end of this object.
    std::unique_ptr<ObjectBase> previous = std::move(slot);
    slot.reset(record);
    if (correctOnly)
        emit correctOnlyFinished(record, method);
    else
        emit analysisFinished(record, method);
}

void SrcRoiOffer::analyseDistortion()
{
    DistortInput input(nullptr);
    input.imgPath = m_imgPath;
    input.autoManualType = 1;
    // The distortion run reads the chart rectangle as the first entry.
    input.roiList = m_roiList.size() > 1 ? m_roiList.mid(1) : QVariantList();
    input.picType = m_iChartIdx;
    input.scaleW = g_fRoiScaleX;
    input.scaleH = g_fRoiScaleY;
    input.corrMe = getCorrMeDistort();
    input.entryType = m_iCorParaType;
    input.onlyCorrectPara = m_vecCorPara;

    ObjectBase* out = nullptr;
    const int ret = CallAlg(&input, &out);
    std::unique_ptr<DistortOutput> output(qobject_cast<DistortOutput*>(out));
    // A record of another type casts to null; it is freed here and the run is then treated as one
    // without a record.
    if (!output && out)
        delete out;
    // The known coefficients serve this run only, failed or not: the next
    // chart analysis measures its own.
    const bool correctOnly = m_iCorParaType != 0;
    // The type is reset only after correctOnly has been taken from it, because the error choice
    // and the hand-out below still depend on it.
    m_iCorParaType = 0;
    m_vecCorPara.clear();
    int code = output ? output->reErrCode : (ret ? ret : TARVO_ERROR_FAILED);
    // A run that found no chart point at all says so, not just that it failed.
    if (code == TARVO_ERROR_FAILED && output && output->stdVec.empty() && !correctOnly)
        code = TARVO_ERROR_CHART_NOT_FOUND;
    qDebug() << "After CallAlg:" << code;
    if (reportFailure(code, output.get()))
        return;
    m_bBusy = false;
    if (correctOnly)
        handOut(output.release(), 4, true);
    else
        handOut(output.release(), 4);
}

void SrcRoiOffer::analyseColourChart()
{
    // Kept locally because m_method is static, shared by all objects, and the value is needed
    // again after the run.
    const int method = m_method;
    const int n = g_iDenCols;
    if (method == 5) {
        // The grey row takes the last n patches with the first n densities.
        QString why;
        // Checked before the colour run, so a missing density or patch for the grey row refuses
        // the whole measurement.
        if (n < 1 || g_vecDensity.size() < n)
            why = errorText(TARVO_ERROR_DENSITY_INCOMPLETE)
                + tr(" (%1 densities needed, %2 set)").arg(n).arg(g_vecDensity.size());
        else if (m_iPatchNum < n)
            why = errorText(TARVO_ERROR_SELECTION_INCOMPLETE) + tr(" (%1 patches needed, %2 drawn)").arg(n).arg(m_iPatchNum);
        if (!why.isEmpty()) {
            showErrorBox(why);
            return;
        }
    }

    g_curImgPath = m_imgPath;
    Color24Input input(nullptr);
    input.imgPath = m_imgPath;
    input.colorMethod = 1;
    // Passed by address, so m_roiList must stay unchanged while CallAlg works.
    input.roiListPara = &m_roiList;
    InputStdColor tables(nullptr);
    // The global sizes and colour tables below are read after this call; keep that order.
    InputStdColor::setGlobalInitialColor(2);
    qDebug() << "In SrcRoiOffer::analysis g_iMacbethWidth, g_iMacbethHeight = " << g_iMacbethWidth << g_iMacbethHeight;
    // Height goes first here but width first in g_anaGridSize: a chart 6 wide and 4 high gives (4,
    // 6) here and QSize(6, 4) there.
    input.setSize(g_iMacbethHeight, g_iMacbethWidth, g_colorPatchCount);
    input.customRows = g_iCustomBlockHeight;
    input.customCols = g_iCustomBlockWidth;
    g_anaGridSize = QSize(g_iMacbethWidth, g_iMacbethHeight);
    input.setColorSrgb(g_pColorSrgb);
    input.setColorDrgb(g_pColorDrgb);
    input.setColorDifrgb(g_pColorDifrgb);
    input.setColorDlab(g_pColorDlab);
    input.setColorDiflab(g_pColorDiflab);

    qDebug() << "In SrcRoiOffer::analysis Before CallAlg";
    ObjectBase* out = nullptr;
    const int ret = CallAlg(&input, &out);
    std::unique_ptr<Color24Output> output(qobject_cast<Color24Output*>(out));
    if (!output && out)
        delete out;
    const int code = output ? output->errCode : (ret ? ret : TARVO_ERROR_FAILED);
    qDebug() << "In SrcRoiOffer::analysis pOut->abErr() = " << (output ? output->abErr : 0.0f);
    if (reportFailure(code, output.get()))
        return;

    // The grey row runs only after a good colour run. If it fails, its message is shown and the
    // colour record is still handed out, with its own exposeError left as it was.
    if (method == 5) {
        GrayChartInput grey(nullptr);
        float lux = 0, aperture = 0, exposure = 0;
        getIndiLuxAperExpo(lux, aperture, exposure);
        grey.setSentity(lux, aperture, exposure);
        qDebug() << "In SrcRoiOffer::analysis now in grey row, lux aper expo = " << lux << aperture << exposure;
        QVariantList row;
        row << m_roiList[0] << m_roiList[1];
        // With n = 6 and 24 patches the list has 26 entries, and entries 20 to 25 follow the
        // method and chart entries.
        for (int i = m_roiList.size() - n; i < m_roiList.size(); ++i)
            row << m_roiList[i];
        // Taking n values is valid because the density count was checked at the top for this
        // method.
        std::vector<float> densities(g_vecDensity.begin(), g_vecDensity.begin() + n);
        grey.picType = 0;
        grey.density = densities.data();
        grey.m_method = METHOD_GRAYCHART;
        grey.autoManualType = 1;
        grey.rows = 1;
        grey.cols = n;
        grey.imgPath = m_imgPath;
        grey.roiList = row;
        ObjectBase* gout = nullptr;
        const int gret = CallAlg(&grey, &gout);
        std::unique_ptr<GrayChartOutput> greyOut(qobject_cast<GrayChartOutput*>(gout));
        if (!greyOut && gout)
            delete gout;
        const int gcode = greyOut ? greyOut->m_nResult : (gret ? gret : TARVO_ERROR_FAILED);
        if (!reportFailure(gcode, greyOut.get())) {
            // Copied before the grey record is released to handOut, since greyOut is null
            // afterwards. The colour record goes out last and so already carries the value.
            output->exposeError = greyOut->exposeError;
            handOut(greyOut.release(), 3);
        }
    }
    m_bBusy = false;
    handOut(output.release(), method);
}
