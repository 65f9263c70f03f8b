/*
 * Analyses a photographed colour chart and words the outcome for the operator. sekaTriggerOpen
 * gives the algorithm its own set of tables, takes ownership of the returned record and then
 * either reports through fail or passes the record to wbtext. setResult enters at wbtext with a
 * record it does not take over. wbtext fills the two strings that getText serves, storing each
 * before its signal goes out, so a listener can fetch the text from within its slot.
 */
#include "CallSekaModel.h"

#include "ResultPages/NumberText.h"
#include "ResultPages/ResultInterface.h"
#include "SettingPage/gdcwSet/InputStdColor.h"

#include "CallAlg.h"
#include "Color24Input.h"
#include "Color24Output.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "StatusText.h"
#include "ScalarGrid.h"

#include <QDebug>

#include <cmath>

namespace {

// The automatic run's own five tables: the reference colours and four work
// tables. The process-wide tables of the setting pages are neither used nor
// freed, so the operator's reference set outlives every run.
struct RunTables
{
    static const int kRows = 4;
    static const int kCols = 6;
    CvScalar** srgb = nullptr;
    CvScalar** drgb = nullptr;
    CvScalar** difrgb = nullptr;
    CvScalar** dlab = nullptr;
    CvScalar** diflab = nullptr;

    // Allocates the five grids that the destructor frees with the same row count. An instance must
    // not be copied, since both copies would hold the same grids.
    RunTables()
    {
        for (CvScalar*** t : {&srgb, &drgb, &difrgb, &dlab, &diflab})
            allocScalarGrid(t, kRows, kCols);
        // The operator's current set when it covers the chart, else the
        // built-in set.
        const bool own = InputStdColor::colorstd && InputStdColor::m_rows >= kRows && InputStdColor::m_cols >= kCols;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                // The built-in set is one flat list in row order: row 2, column 3 is entry 2 x 6 +
                // 3 = 15.
                const CvScalar ref = own ? InputStdColor::colorstd[r][c] : g_colorCheckerRef[0][r * kCols + c];
                srgb[r][c] = ref;
                drgb[r][c] = ref;
            }
    }
    ~RunTables()
    {
        for (CvScalar*** t : {&srgb, &drgb, &difrgb, &dlab, &diflab})
            freeScalarGrid(t, kRows);
    }
};

} // namespace

CallSekaModel::CallSekaModel(QObject* parent)
    : QObject(parent)
{
    FUNCTION_TRACE;
}

CallSekaModel::~CallSekaModel() = default;

void CallSekaModel::sekaTriggerOpen(QString pathvar)
{
    qDebug() << "In CallSekaModel::sekaTriggerOpen";
    Color24Input input(nullptr);
    input.imgPath = pathvar;
    // ColorCheckerPlot reads the photograph again from this path when the record carries no
    // picture, so it must name the photograph of the current run.
    g_curImgPath = pathvar;
    input.colorMethod = 0;
    qDebug() << 20 << "sekaTriggerOpen";
    // Lives in this scope so that the grids handed to input stay allocated throughout CallAlg and
    // are released on every return path.
    RunTables tables;
    qDebug() << 22 << "sekaTriggerOpen";
    input.setColorSrgb(tables.srgb);
    input.setColorDrgb(tables.drgb);
    input.setColorDifrgb(tables.difrgb);
    input.setColorDlab(tables.dlab);
    input.setColorDiflab(tables.diflab);
    input.setSize(RunTables::kRows, RunTables::kCols, RunTables::kRows * RunTables::kCols);
    qDebug() << "In CallSekaModel::sekaTriggerOpen After input.setSize";

    ObjectBase* out = nullptr;
    const int ret = CallAlg(&input, &out);
    auto* colour = qobject_cast<Color24Output*>(out);
    if (!colour) {
        // The output may be missing or of another type; deleting a null pointer does nothing.
        delete out;
        logBoth(LOG_ERROR, QStringLiteral("colour analysis gave no colour record"));
        // A call that returns 0 yet yields no colour record is still reported, as a general
        // failure.
        fail(errorText(ret != 0 ? ret : TARVO_ERROR_FAILED));
        return;
    }
    // An error code already in the record is kept; the call's return code is used only when the
    // record has none.
    if (ret != 0 && colour->errCode == 0)
        colour->errCode = ret;
    // The previous record goes only now: its listeners have had it for a whole run.
    std::unique_ptr<Color24Output> previous = std::move(m_autoResult);
    // The old record stays in previous until this method returns, so directly connected listeners
    // can move to the new one while the old one still exists.
    m_autoResult.reset(colour);
    if (ResultInterface::statusOf(colour) != 0) {
        // A refused chart shows no figures: the operator reads why instead.
        logBoth(LOG_ERROR, QStringLiteral("automatic colour analysis failed: %1").arg(ResultInterface::statusOf(colour)));
        fail(ResultInterface::failureText(colour));
        return;
    }
    // The texts must be built before analysisFinished, whose listeners may ask for them straight
    // away.
    wbtext(colour);
    emit analysisFinished(colour);
}

void CallSekaModel::fail(const QString& text)
{
    // Cleared so that getText does not offer the texts of an earlier run after a failure.
    m_wbText.clear();
    m_crText.clear();
    notifyCritical(QString(), text);
    emit analysisFailed(text);
}

QString CallSekaModel::getText(int ntype)
{
    return ntype == 1 ? m_wbText : m_crText;
}

void CallSekaModel::setResult(QObject* pObj)
{
    qDebug() << "In CallSekaModel::setResult";
    auto* colour = qobject_cast<Color24Output*>(pObj);
    if (!colour) {
        // The existing texts stay as they are when the object is not a colour record.
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    wbtext(colour);
}

namespace {

// The cast text of code VALUE (compared for equality, as the algorithm
// stores whole numbers) and the difference it reports.
QString castText(const CvScalar& entry, double* reported)
{
    const double code = entry.val[3];
    // Codes 3 and 4 (blue, yellow) report the size of val[2], every other code that of val[1].
    // With val[1] = 1.5, val[2] = -6.2 and code 3 the text is the blue one and the difference 6.2.
    const int whole = static_cast<int>(code);
    *reported = std::fabs(whole == 3 || whole == 4 ? entry.val[2] : entry.val[1]);
    if (code == 1.0)
        return CallSekaModel::tr("偏红,色差: ");
    if (code == 2.0)
        return CallSekaModel::tr("偏绿,色差: ");
    if (code == 3.0)
        return CallSekaModel::tr("偏蓝,色差: ");
    if (code == 4.0)
        return CallSekaModel::tr("偏黄,色差: ");
    return CallSekaModel::tr("正常,色差: ");
}

} // namespace

void CallSekaModel::wbtext(Color24Output* out)
{
    qDebug() << 56 << "wbtext";
    const std::vector<CvScalar> w = out->vWhiteBalance;

    QString wb = tr("白平衡测试结果:") + QStringLiteral("\n\n");
    if (!w.empty()) {
        double v = 0.0;
        const QString cast = castText(w[0], &v);
        // Entry 0 is the overall result; a difference of exactly 10 still counts as normal.
        wb += tr("综合测试") + cast + sigDigits(v, 2) + QStringLiteral("; ")
            + (v <= 10.0 ? tr("白平衡正常") : tr("白平衡不正常")) + QStringLiteral("\n\n");
        for (size_t i = 1; i < w.size(); ++i) {
            const QString patchCast = castText(w[i], &v);
            qDebug() << v << "wbtext";
            // Entries after the first are the grey patches, numbered from 19: entry 1 is patch 19
            // and entry 6 patch 24.
            wb += QString::number(int(i) + 18) + tr("号") + patchCast + sigDigits(v, 2) + QStringLiteral("\n\n");
        }
    }
    // During this first signal getText(1) is already new, while the colour-reproduction text is
    // still the earlier one.
    m_wbText = wb;
    emit textReadywb();

    // Entry 0 supplies the totals: val[2] is shown as ∆C* and val[0] as ∆E*. The zeros used for an
    // empty list reach only the debug output, as the text shows a dash.
    const bool hasMeans = !out->vCIE76.empty();
    const float dC = hasMeans ? float(out->vCIE76[0].val[2]) : 0.0f;
    const float dE = hasMeans ? float(out->vCIE76[0].val[0]) : 0.0f;
    auto two = [](double v) { return QString::number(v, 'f', 2); };
    const QString blanks(12, QLatin1Char(' '));
    QString cr;
    cr += tr("明度还原误差 ") + QStringLiteral("∆L* = ") + two(out->lErr) + QStringLiteral("\n\n");
    cr += tr("色度还原误差 ") + QStringLiteral("∆a* = ") + two(out->aErr) + tr("  ") + tr("(洋红到绿色)")
        + QStringLiteral("\n\n");
    cr += blanks + QStringLiteral("∆b* = ") + two(out->bErr) + QStringLiteral("  ") + tr("(黄色到蓝色)")
        + QStringLiteral("\n\n");
    // A run that measured no patch has no means to show.
    cr += tr("总色度还原误差  ") + QStringLiteral("∆C* = ") + (hasMeans ? two(dC) : QStringLiteral("-"))
        + QStringLiteral("\n\n");
    cr += tr("总色彩还原误差  ") + QStringLiteral("∆E* = ") + (hasMeans ? two(dE) : QStringLiteral("-"));
    m_crText = cr;
    qDebug() << "In CallSekaModel::wbtext lerr, aerr, berr, aberr, laberr = " << out->lErr << out->aErr << out->bErr
             << dC << dE;
    emit textReadycr();
}
