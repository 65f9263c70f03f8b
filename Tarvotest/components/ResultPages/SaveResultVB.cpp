/*
 * Writes the summary report of a test as comma-separated text. startWrite has resolveResObj pick
 * the report for the profile's type and build the body, and only then opens the file and writes
 * header, body and Exif block in one piece. The write functions return an empty string for success
 * and otherwise the reason for refusal, which goes to the log and the user. The table and text
 * builders share m_text as a scratch buffer and m_tableNo as a running number, so each result must
 * be copied out before the next builder runs.
 */
#include "SaveResultVB.h"

#include "ColourReportRows.h"

#include "Color24Output.h"
#include "DistortOutput.h"
#include "GrayChartOutput.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "TestClass.h"
#include "TextValue.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// Takes the first match in list order. Null entries are passed over, since dynamic_cast of a null
// pointer gives null.
template <typename T>
T* firstOf(const QList<QObject*>& results)
{
    for (QObject* o : results) {
        if (auto* r = dynamic_cast<T*>(o))
            return r;
    }
    return nullptr;
}

// dtx / dty as the spacing lines show it; a zero divisor has no ratio.
QString ratioText(float num, float den)
{
    // The finite test also catches a quotient that overflows and operands that are infinite or not
    // a number. 3 and 2 give 1.5000.
    if (den == 0.0f || !std::isfinite(num / den))
        return QStringLiteral("-");
    return QString::number(double(num / den), 'f', 4);
}

} // namespace

SaveResultVB::SaveResultVB(QObject* parent)
    : SaveResultVBB(parent)
{
}

int SaveResultVB::startRead()
{
    return 0;
}

// The clock is read once so that all seven parts belong to the same instant. The parts are not
// padded with zeros: minute 7 gives 7, not 07, so such stamps do not sort by time as text.
QString SaveResultVB::shootStamp() const
{
    const QDateTime t = now();
    return QStringLiteral("%1_%2_%3_%4_%5_%6_%7")
        .arg(t.date().year()).arg(t.date().month()).arg(t.date().day())
        .arg(t.time().hour()).arg(t.time().minute()).arg(t.time().second()).arg(t.time().msec());
}

// Small magnitudes get more decimals so that they keep their digits: 0.25 gives 0.2500, 12.5 gives
// 12.50. The sign does not affect the choice.
QString SaveResultVB::numberText(float v)
{
    return QString::number(double(v), 'f', std::fabs(v) < 1.0f ? 4 : 2);
}

// A variant that holds no QObject becomes a null entry; the list keeps its length, and the report
// functions handle the null.
int SaveResultVB::startWrite(QVariantList pResObj, QObject* imgOffer, QObject* profile)
{
    QList<QObject*> results;
    for (const QVariant& v : pResObj)
        results.append(v.value<QObject*>());
    return startWrite(results, imgOffer, profile);
}

// Returns -2 when the records are refused, -1 when the path is not allowed, otherwise the code of
// openFile if it is not 0, or else that of closeFile. The same value is left in m_lastResult.
int SaveResultVB::startWrite(const QList<QObject*>& pResObj, QObject* imgOffer, QObject* profile)
{
    FUNCTION_TRACE;
    // Restarts the numbering, so the first table of each report is number 1 even when the object
    // is used again.
    m_tableNo = 0;
    m_imgOffer = imgOffer;
    m_curProfile = profile;
    const int type = profile ? profile->property("type").toInt() : -1;
    const QString imgPath = imgOffer ? imgOffer->property("imgPath").toString() : QString();

    // The body first: records that lack what the report needs are refused
    // before anything is written.
    QString body;
    const QString refused = resolveResObj(pResObj, type, body);
    if (!refused.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("summary report refused: %1").arg(refused));
        notifyWarning(QString(), refused);
        m_lastResult = -2;
        return m_lastResult;
    }

    m_lastError.clear();
    if (!pathAllowed(m_path)) {
        m_lastResult = -1;
        return m_lastResult;
    }
    m_lastResult = openFile(m_path, 0);
    if (m_lastResult != 0)
        return m_lastResult;
    QString text;
    // m_text still holds the last table of the body at this point and is overwritten here, then
    // again by the Exif block. Each piece is therefore added to text at once.
    makeHeaderText(m_text, imgPath, TestClass::familyKey(type));
    text += m_text;
    text += body;
    makeExifText(m_text, imgPath);
    text += m_text;
    // Line ends are converted once for the whole text, so the builders have to write a plain \n; a
    // \r\n from one of them would come out as \r\r\n.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    m_stream << text;
    m_lastResult = closeFile();
    return m_lastResult;
}

// An empty return means accepted. A type without a report of its own is accepted with an empty
// body, so its file consists of the header and the Exif block.
QString SaveResultVB::resolveResObj(const QList<QObject*>& results, int type, QString& body)
{
    FUNCTION_TRACE;
    body.clear();
    if (type == TestClass::Type_DistordChart)
        return writeDistortReport(results, body);
    if (type == TestClass::Type_ColorChart)
        return writeColorReport(results, body);
    if (type == TestClass::Type_WhiteBalance)
        return writeWhiteBalanceReport(results, body);
    return QString();
}

QString SaveResultVB::writeWhiteBalanceReport(const QList<QObject*>& results, QString& body)
{
    auto* c = firstOf<Color24Output>(results);
    if (!c || c->vWhiteBalance.empty())
        return tr("The white-balance report needs the white-balance result.");
    // An entry holds the cast code in its fourth value (0 none, 1 red,
    // 2 green, 3 blue, 4 yellow); blue and yellow casts are measured on b*,
    // the others on a*.
    auto difference = [](const CvScalar& e) {
        const int code = int(e.val[3]);
        return float(std::fabs(code == 3 || code == 4 ? e.val[2] : e.val[1]));
    };
    const float overall = difference(c->vWhiteBalance[0]);
    body += QStringLiteral("White balance,%1,%2,\n")
                .arg(numberText(overall), overall <= 10.0f ? QStringLiteral("Normal") : QStringLiteral("Abnormal"));
    std::vector<std::vector<float>> rows;
    // Entry 0 appears in the table as well as in the verdict line, so the first column is the
    // plain index into vWhiteBalance.
    for (size_t i = 0; i < c->vWhiteBalance.size(); ++i)
        rows.push_back({float(i), difference(c->vWhiteBalance[i]), float(int(c->vWhiteBalance[i].val[3]))});
    appendTable(body, {QStringLiteral("Entry"), QStringLiteral("Colour difference"), QStringLiteral("Cast")}, rows,
                QStringLiteral("White balance (entry 0 whole chart; cast 0 none 1 red 2 green 3 blue 4 yellow)"));
    return QString();
}

// The number is raised before use, and the table is appended to body straight away because the
// next one reuses m_text.
void SaveResultVB::appendTable(QString& body, const std::vector<QString>& headers,
                               const std::vector<std::vector<float>>& rows, QString title)
{
    makeTableText(++m_tableNo, m_text, headers, rows, title);
    body += m_text;
}

// Looks at the first result only, unlike the other reports, which search the list. Nothing is
// added to body before both checks have passed.
QString SaveResultVB::writeDistortReport(const QList<QObject*>& results, QString& body)
{
    auto* d = results.isEmpty() ? nullptr : dynamic_cast<DistortOutput*>(results.first());
    if (!d)
        return tr("No distortion result to save.");
    const auto& k = d->corrCoefs;
    // These sizes cover exactly the coefficients read below: one of the third order, two of the
    // fifth, and the coefficient and scale of the arctan model.
    if (k.size() < 3 || k[0].empty() || k[1].size() < 2 || k[2].size() < 2)
        return tr("The distortion result holds no complete set of correction coefficients.");

    QString& s = body;
    const CvRect& roi = d->roiArea;
    // The lower right corner is the last pixel inside the area, hence the -1: x 10 with width 100
    // ends at 109.
    s += QStringLiteral("ROI,UL(x y),%1,%2,LR(x y),%3,%4,\n")
             .arg(roi.x).arg(roi.y).arg(roi.x + roi.width - 1).arg(roi.y + roi.height - 1);
    QString model;
    switch (d->corMe) {
    case 0: model = QStringLiteral("Tangent"); break;
    case 3: model = QStringLiteral("3rd Order"); break;
    case 5: model = QStringLiteral("5th Order"); break;
    // An unlisted code leaves the name empty; the line is written all the same.
    default: break;
    }
    s += QStringLiteral("Selected calculation,%1,\n").arg(model);
    const float tv = d->distortType;
    // The dead band is far narrower here than in the SFRplus summary, 1e-7 against 0.0001, so a
    // figure of 0.00001 reads Pincushion here and Normal there.
    const QString word = tv > 1e-7f ? QStringLiteral("Pincushion")
                                    : (tv < -1e-7f ? QStringLiteral("Barrel") : QStringLiteral("Normal"));
    s += QStringLiteral("SMIA TV Distortion %,%1,%2,\n").arg(numberText(tv), word);
    s += QStringLiteral("k1,%1,(third order: radc = r_u + k1 * r_u^3),\n").arg(numberText(k[0][0]));
    s += QStringLiteral("[h1 h2],%1,%2,(fifth order: radc = r_u + h1 * r_u^3 + h2 * r_u^5),\n")
             .arg(numberText(k[1][0]), numberText(k[1][1]));
    s += QStringLiteral("Arctan/tan Coefficient,%1,\n").arg(numberText(k[2][0]));
    s += QStringLiteral("Arctan/tan Scale,%1,\n").arg(numberText(k[2][1]));

    std::vector<std::vector<QString>> points;
    for (const CvPoint3D32f& p : d->stdVec) {
        // A z of exactly -1 marks an entry to leave out; matchVec below uses its third value in
        // the same way.
        if (p.z == -1.0f)
            continue;
        // The namespace is needed: inside this class a plain numberText means the member above,
        // which takes a float and fixes the number of decimals.
        points.push_back({kelvane::numberText(p.x), kelvane::numberText(p.y), QStringLiteral("+")});
    }
    // The grid chart keeps no corner list: its crossings are the traced
    // points of its matches, the points the key-point window marks.
    if (d->stdVec.empty()) {
        for (const CvScalar& m : d->matchVec) {
            if (m.val[2] == -1.0)
                continue;
            points.push_back({kelvane::numberText(m.val[0]), kelvane::numberText(m.val[1]), QStringLiteral("+")});
        }
    }
    QString title = QStringLiteral("Intersection points in pixels: X from left to right; Y from top to bottom.");
    // This table bypasses appendTable because its cells are text, so it has to raise m_tableNo
    // itself to keep the numbering unbroken.
    makeLabeledTableText(++m_tableNo, m_text, {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Type")},
                         points, title);
    s += m_text;

    s += QStringLiteral("X-spacing,%1,Y-spacing,%2,\n")
             .arg(QString::number(double(d->dtx), 'f', 4), QString::number(double(d->dty), 'f', 4));
    // With dtx 50 and dty 40 the line shows 0.8000 and 1.2500.
    s += QStringLiteral("DY/DX rate,%1,DX/DY rate,%2,\n").arg(ratioText(d->dty, d->dtx), ratioText(d->dtx, d->dty));

    // The rows of lgdRes and lgdRes2 are passed on unchanged, so the headers must follow their
    // column order.
    appendTable(s,
                {QStringLiteral("Radius Normalized"), QStringLiteral("Delta-R 3rd"), QStringLiteral("Delta-R 5th"),
                 QStringLiteral("Delta-R atan"), QStringLiteral("LensGeoDistort 3rd % "),
                 QStringLiteral("LensGeoDistort 5th % "), QStringLiteral("LensGeoDistort atan/tan % ")},
                d->lgdRes, QStringLiteral("vstr.nradius correction results"));
    appendTable(s,
                {QStringLiteral("Radius"), QStringLiteral("Curv. 3rd"), QStringLiteral("Curv. 5th"),
                 QStringLiteral("Curv. atan"), QStringLiteral("Dist. 3rd"), QStringLiteral("Dist. 5th"),
                 QStringLiteral("Dist. atan")},
                d->lgdRes2, QStringLiteral("Curvature and Distortion (Curvature/radius)"));
    return QString();
}

QString SaveResultVB::writeColorReport(const QList<QObject*>& results, QString& body)
{
    auto* grey = firstOf<GrayChartOutput>(results);
    auto* c = firstOf<Color24Output>(results);
    if (!grey || !c)
        return tr("The colour-chart report needs the grey-row result and the colour result.");
    // Has to come before the append functions, which index the record's lists without checking
    // sizes. Their order below also sets the table numbers.
    const QString refused = colourRecordRefusal(*c);
    if (!refused.isEmpty())
        return refused;

    appendGreyToneTable(body, *c, *grey);
    appendGreyNoiseTable(body, *c);
    appendColourValueTable(body, *c);
    appendDifferenceTable(body, *c);
    appendPatchSizeTable(body, *c);
    appendGreyRowLines(body, *grey);
    appendDifferenceStatistics(body, *c);
    appendMiddleGreyWhiteBalance(body, *c);
    return QString();
}

// A chart of 4 by 6 has N = 24 patches, and each difference list then needs 25 entries: entry 0
// holds the figures for the whole chart, entries 1 to 24 the patches. vPatchClrDif and vPatchSize
// have no such leading entry, so N is enough for them.
QString SaveResultVB::colourRecordRefusal(const Color24Output& c)
{
    const int R = c.rows;
    const int W = c.cols;
    const size_t N = (R > 0 && W > 0) ? size_t(R) * size_t(W) : 0;
    if (N == 0 || !c.dbgr || !c.sbgr)
        return tr("The colour result holds no patches.");
    // dbgr and sbgr are reached through one pointer per row, so each row is tested as well as the
    // outer pointer.
    for (int r = 0; r < R; ++r) {
        if (!c.dbgr[r] || !c.sbgr[r])
            return tr("The colour result holds no patches.");
    }
    const std::vector<CvScalar>* lists[4] = {&c.vCIE76, &c.vCIE94, &c.vCIEDE2000, &c.vCMC};
    for (const auto* l : lists) {
        if (l->size() < N + 1)
            return tr("The colour result holds fewer colour differences than patches.");
    }
    if (c.vPatchClrDif.size() < N || c.vPatchSize.size() < N || c.vClrDifSummary.size() < 3)
        return tr("The colour result holds fewer colour differences than patches.");
    return QString();
}

void SaveResultVB::appendGreyToneTable(QString& body, const Color24Output& c, const GrayChartOutput& grey)
{
    // The white balance is worked out once for the chart and shared by all rows; the table has one
    // row for each chart column.
    const ColourReportRows::WhiteBalance wb = ColourReportRows::whiteBalanceOf(c);
    std::vector<std::vector<float>> rows;
    for (int k = 0; k < c.cols; ++k)
        rows.push_back(ColourReportRows::greyToneRow(c, grey.density, wb, k));
    appendTable(body, ColourReportRows::greyToneHeaders(), rows);
}

void SaveResultVB::appendGreyNoiseTable(QString& body, const Color24Output& c)
{
    std::vector<std::vector<float>> rows;
    for (int k = 0; k < c.cols; ++k)
        rows.push_back(ColourReportRows::greyNoiseRow(c, k));
    appendTable(body, ColourReportRows::greyNoiseHeaders(), rows);
}

void SaveResultVB::appendColourValueTable(QString& body, const Color24Output& c)
{
    std::vector<std::vector<float>> rows;
    for (int r = 0; r < c.rows; ++r) {
        for (int col = 0; col < c.cols; ++col)
            rows.push_back(ColourReportRows::colourValueRow(c, r, col));
    }
    appendTable(body, ColourReportRows::colourValueHeaders(), rows);
}

void SaveResultVB::appendDifferenceTable(QString& body, const Color24Output& c)
{
    std::vector<std::vector<float>> rows;
    // Counts from 1 because entry 0 of the difference lists is not a patch; the upper bound is
    // inclusive for the same reason.
    for (int p = 1; p <= c.rows * c.cols; ++p)
        rows.push_back(ColourReportRows::differenceRow(c, p));
    appendTable(body, ColourReportRows::differenceHeaders(), rows);
}

void SaveResultVB::appendPatchSizeTable(QString& body, const Color24Output& c)
{
    std::vector<std::vector<float>> rows;
    for (int r = 0; r < c.rows; ++r) {
        for (int col = 0; col < c.cols; ++col)
            rows.push_back(ColourReportRows::patchSizeRow(c, r, col));
    }
    appendTable(body, ColourReportRows::patchSizeHeaders(), rows);
}

void SaveResultVB::appendGreyRowLines(QString& body, const GrayChartOutput& grey)
{
    // The second figure is the reciprocal: a gamma of 2.2 gives 2.200 and 1 / 0.45.
    body += QStringLiteral("Gamma,%1,1 / %2,\n")
                .arg(QString::number(double(grey.gamma), 'f', 3), QString::number(1.0 / double(grey.gamma), 'f', 2));
    body += QStringLiteral("Color space,sRGB,\n");
    body += QStringLiteral("Exposure Error (f-stops),%1,\n").arg(QString::number(double(grey.exposeError), 'f', 2));
    body += QStringLiteral(",\n");
}

// Writes nine lines for each of four formulas. The index j selects the list, its name, the column
// of vPatchClrDif and the component of vClrDifSummary alike, so all four must keep the same order.
void SaveResultVB::appendDifferenceStatistics(QString& body, const Color24Output& c)
{
    const size_t N = size_t(c.rows) * size_t(c.cols);
    const std::vector<CvScalar>* lists[4] = {&c.vCIE76, &c.vCIE94, &c.vCIEDE2000, &c.vCMC};
    body += QStringLiteral("Mean camera chroma %,%1,\n").arg(numberText(c.saturation));
    const char* names[4] = {"ab", "94", "00", "cmc"};
    for (int j = 0; j < 4; ++j) {
        const CvScalar& sum = (*lists[j])[0];
        float corrSum = 0.0f;
        float corrMax = 0.0f;
        // Mean and maximum after saturation correction are computed here from the patch values;
        // the sigma comes ready from the record. Two patches with 1 and 3 give mean 2 and maximum
        // 3. N is above 0 because colourRecordRefusal turns away a chart without patches.
        for (size_t p = 0; p < N; ++p) {
            corrSum += c.vPatchClrDif[p][j];
            corrMax = std::max(corrMax, c.vPatchClrDif[p][j]);
        }
        const QString f = QLatin1String(names[j]);
        auto line = [&](const QString& label, float v) {
            body += label.arg(f) + numberText(v) + QStringLiteral(",\n");
        };
        // Entry 0 holds four figures in this order: mean and maximum of Delta-E, then mean and
        // maximum of Delta-C.
        line(QStringLiteral("Mean  Delta-E*%1 uncorr,"), float(sum.val[0]));
        line(QStringLiteral("Sigma Delta-E*%1 uncorr,"), float(c.vClrDifSummary[0].val[j]));
        line(QStringLiteral("Max  Delta-E*%1 uncorr,"), float(sum.val[1]));
        line(QStringLiteral("Mean  Delta-C*%1 uncorr,"), float(sum.val[2]));
        line(QStringLiteral("Sigma Delta-C*%1 uncorr,"), float(c.vClrDifSummary[1].val[j]));
        line(QStringLiteral("Max  Delta-C*%1 uncorr,"), float(sum.val[3]));
        line(QStringLiteral("Mean  Delta-C*%1 sat corr,"), corrSum / float(N));
        line(QStringLiteral("Sigma Delta-C*%1 sat corr,"), float(c.vClrDifSummary[2].val[j]));
        line(QStringLiteral("Max  Delta-C*%1 sat corr,"), corrMax);
    }
    body += QStringLiteral(",\n");
}

void SaveResultVB::appendMiddleGreyWhiteBalance(QString& body, const Color24Output& c)
{
    const int W = c.cols;
    const size_t n = c.vCIE76.size();
    const std::vector<CvScalar>* lists[4] = {&c.vCIE76, &c.vCIE94, &c.vCIEDE2000, &c.vCMC};
    body += QStringLiteral("WHITE BALANCE FOR PATCHES 20-23 (ROW 4 PATCHES 2-5),\n");
    float means[4] = {0, 0, 0, 0};
    if (W >= 3) {
        for (int f = 0; f < 4; ++f) {
            float sum = 0.0f;
            // Counts back from the end of the list to reach the last chart row without its two
            // outer patches: with 25 entries and W = 6, q runs from 2 to 5 and reads entries 23,
            // 22, 21 and 20, and the divisor W - 2 is 4. With fewer than three columns no patch
            // lies between the outer ones, and the means stay 0.
            for (int q = 2; q <= W - 1; ++q)
                sum += float((*lists[f])[n - size_t(q)].val[1]);
            means[f] = sum / float(W - 2);
        }
    }
    const char* wbNames[4] = {"Cab", "C94", "C00", "Ccmc"};
    for (int f = 0; f < 4; ++f)
        body += QStringLiteral("Mean WB Delta-%1, %2,\n").arg(QLatin1String(wbNames[f]), numberText(means[f]));
    body += QStringLiteral(",\n");
}
