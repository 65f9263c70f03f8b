/*
 * Turns a distortion record into the texts, pictures and LGD curves of the result windows and
 * sends them out as signals. executeDistortAnalysis runs the analysis, keeps the record in
 * m_ownRecord and announces it, without setting m_result. setResult and setExParaCorRes take a
 * record, remember it in m_result and publish it. saveResultPic converts the picture of m_result
 * again, so it has nothing to save until one of those two has run. In the picture and text
 * signals, 1 stands for the corrected picture and 2 for the key points.
 */
#include "DistortShapeDetection.h"

#include "AnalysisPage/ImgProvider.h"
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "ResultPages/ResultSaveInterface.h"
#include "ResultPages/SharedImgProvider.h"
#include "SafeSave.h"
#include "StatusText.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QPointF>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Fixed-point text with DECIMALS decimals (C locale).
QString fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

// The status of a distortion run: the run's own code, else the record's.
int statusOf(const DistortOutput& record)
{
    // A non-zero reErrCode wins: with 0 and m_nResult -3 the status is -3. Callers treat only
    // negative values as failure.
    return record.reErrCode != 0 ? record.reErrCode : record.m_nResult;
}

// Rows may be short or absent, so both indexes are tested before a cell is read.
bool hasValue(const std::vector<std::vector<float>>& rows, size_t row, size_t col)
{
    return row < rows.size() && col < rows[row].size();
}

DistortOutput* distortRecord(QObject* pObj)
{
    auto* record = qobject_cast<DistortOutput*>(pObj);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("distortion result obj not set"));
        return nullptr;
    }
    return record;
}

} // namespace

// Both providers are shared by id with other pages, so this object replaces their pictures but
// must not delete them.
DistortShapeDetection::DistortShapeDetection(QObject* parent)
    : QObject(parent)
    , m_corrected(sharedImgProvider(QStringLiteral("DistortImage1")))
    , m_keyPoints(sharedImgProvider(QStringLiteral("DistortImage2")))
{
    FUNCTION_TRACE;
}

DistortShapeDetection::~DistortShapeDetection()
{
    FUNCTION_TRACE;
}

QString DistortShapeDetection::typeText(const DistortOutput& record)
{
    const int status = statusOf(record);
    if (status < 0)
        return tr("Distortion analysis failed: %1").arg(errorText(status));
    const std::vector<std::vector<float>>& c = record.corrCoefs;
    // Testing the highest column used in each row is enough: if c[1][1] exists, so does c[1][0].
    if (!hasValue(c, 0, 0) || !hasValue(c, 1, 1) || !hasValue(c, 2, 1))
        return tr("Distortion analysis gave no correction coefficients.");
    const float t = record.distortType;
    // Values within 1e-7 of zero count as no distortion, so rounding noise does not choose a type;
    // 0.5 gives Pincushion and -0.5 Barrel.
    const QString type = t > 1e-7f ? QStringLiteral("Pincushion")
                                   : (t < -1e-7f ? QStringLiteral("Barrel") : QStringLiteral("Normal"));
    QString text = QStringLiteral("SMIA TV Distortion = ") + fixed(t, 6) + QStringLiteral("%    ");
    text += QStringLiteral("\nDistortion type : ") + type;
    text += QStringLiteral("\n\nk1 = ") + fixed(c[0][0], 6) + QStringLiteral("  (ru = rd + k1 * rd ^ 3)");
    text += QStringLiteral("\n\n(r in ctr-corner units.) \n\n");
    text += QStringLiteral("h1, h2 = ") + fixed(c[1][0], 6) + QStringLiteral(", ") + fixed(c[1][1], 6)
        + QStringLiteral("\n\n");
    text += QStringLiteral("Arctan/Tan Coeff. = ") + fixed(c[2][0], 6) + QStringLiteral("\n\n");
    text += QStringLiteral("Arctan/Tan Scale = ") + fixed(c[2][1], 6) + QStringLiteral("\n\n");
    text += QStringLiteral("Calc by: ");
    switch (record.corMe) {
    case 3: text += QStringLiteral("3rd order"); break;
    case 5: text += QStringLiteral("5th order"); break;
    case 0: text += QStringLiteral("Arctan/Tangent"); break;
    default: break;
    }
    return text;
}

QString DistortShapeDetection::spacingText(const DistortOutput& record)
{
    const int status = statusOf(record);
    if (status < 0)
        return tr("Distortion analysis failed: %1").arg(errorText(status));
    // These are escapes for the triangle sign, so the text does not depend on the encoding of the
    // source file.
    const QString dX = QStringLiteral("\u25b3X");
    const QString dY = QStringLiteral("\u25b3Y");
    // A zero spacing has no ratio: "-" rather than an infinite number.
    auto ratio = [](float a, float b) { return b != 0.0f ? fixed(double(a) / b, 6) : QStringLiteral("-"); };
    // With dtx 20 and dty 21 the two ratios read 1.050000 and 0.952381.
    return QStringLiteral("Zoom in to see positions.\n\nAverage pixel spacing (square region):\n\n") + dX
        + QStringLiteral(" = ") + fixed(record.dtx, 6) + QStringLiteral(";") + dY + QStringLiteral(" = ")
        + fixed(record.dty, 6) + QStringLiteral("\n\nSpacing ratio(") + dY + QStringLiteral("/") + dX
        + QStringLiteral(") = ") + ratio(record.dty, record.dtx) + QStringLiteral(";") + dX + QStringLiteral("/") + dY
        + QStringLiteral(" = ") + ratio(record.dtx, record.dty);
}

QString DistortShapeDetection::correctedFileName(const QDateTime& now)
{
    // The date and time fields are zero-padded and run from year to second, so names sort in the
    // order of saving within a century.
    return QStringLiteral("Zentak_distort_correction_result_") + now.toString(QStringLiteral("yy_MM_dd_"))
        + now.toString(QStringLiteral("hh_mm_ss")) + QStringLiteral(".jpg");
}

void DistortShapeDetection::executeDistortAnalysis(QString t_filepath)
{
    auto input = std::make_unique<DistortInput>();
    input->setImgPath(t_filepath);
    int standardAnalysis = 0;
    input->setEntryType(standardAnalysis);
    qDebug() << "FileName: " << __FILE__ << "Function: " << "executeDistortAnalysis" << "Line: " << __LINE__;
    ObjectBase* output = nullptr;
    CallAlg(input.get(), &output);
    // The earlier record is held until this function returns, so receivers of analysisFinished can
    // switch to the new one before the old one is deleted.
    std::unique_ptr<ObjectBase> previous = std::move(m_ownRecord);
    m_ownRecord.reset(output);
    emit analysisFinished(output);
    // The cast gives null for a missing record or one of another type, and then no text is sent.
    if (auto* record = qobject_cast<DistortOutput*>(output))
        emit textReady(typeText(*record), 1);
}

void DistortShapeDetection::setResult(QObject* pObj)
{
    DistortOutput* record = distortRecord(pObj);
    if (!record)
        return;
    m_result = record;
    if (statusOf(*record) < 0) {
        // A failed run: its text in both windows, no pictures, no figures.
        emit textReady(typeText(*record), 1);
        emit textReady(spacingText(*record), 2);
        return;
    }
    // Each picture is optional and is published with its own text; a record without one leaves
    // that window as it was.
    if (record->correctedImg) {
        qDebug() << "DistortShapeDetection::CorrectedImgFirst t_pipl width, height" << record->correctedImg->width
                 << record->correctedImg->height;
        m_image = ImgCvt::ConvertToQImage(record->correctedImg);
        // The provider gets the picture before the signal goes out, so a view that reloads on the
        // signal finds the new one.
        m_corrected->setImage(m_image);
        emit imgReadyCross(1);
        emit textReady(typeText(*record), 1);
    }
    if (record->traArrwImg) {
        m_image = ImgCvt::ConvertToQImage(record->traArrwImg);
        m_keyPoints->setImage(m_image);
        emit imgReadyCross(2);
        emit textReady(spacingText(*record), 2);
    }
    showCurves(*record);
}

void DistortShapeDetection::showCurves(const DistortOutput& record)
{
    std::vector<const std::vector<float>*> rows;
    for (const std::vector<float>& row : record.lgdRes)
        if (row.size() >= 7)
            rows.push_back(&row);
    if (rows.empty()) {
        logBoth(LOG_ERROR, QStringLiteral("distortion result has no LGD rows"));
        return;
    }
    // Rows beyond the measured radius hold NaN (not computed): no point.
    float lo = (*rows[0])[4];
    float hi = lo;
    for (const std::vector<float>* row : rows)
        for (int k = 4; k <= 6; ++k) {
            const float v = (*row)[k];
            // Non-finite cells are skipped. The starting value may itself be NaN, in which case
            // the first finite cell replaces it.
            if (!std::isfinite(v))
                continue;
            lo = std::isfinite(lo) ? std::min(lo, v) : v;
            hi = std::isfinite(hi) ? std::max(hi, v) : v;
        }
    // Reached when no cell was finite: the range falls back to 0 rather than passing NaN to the
    // axis.
    if (!std::isfinite(lo) || !std::isfinite(hi))
        lo = hi = 0.0f;
    // Widens the range outwards whatever the signs: -5 to -2 becomes -6 to about -1.67, and 6 to
    // 12 becomes 5 to 14.4. Multiplying both ends by 1.2 would cut off points when the two share a
    // sign.
    const float ymin = lo < 0.0f ? lo * 1.2f : lo / 1.2f;
    const float ymax = hi > 0.0f ? hi * 1.2f : hi / 1.2f;
    emit setYRange(ymin, ymax);
    // Each point sits at its row's own distorted radius rd (value 0).
    const std::pair<int, int> curves[] = {{4, 3}, {5, 5}, {6, 0}};
    // The first number is the column plotted, the second the curve's id. The ids 3, 5 and 0 are
    // the ones typeText tests in corMe.
    for (const auto& curve : curves) {
        QVariantList points;
        for (const std::vector<float>* row : rows)
            if (std::isfinite((*row)[curve.first]))
                points.append(QVariant::fromValue(QPointF((*row)[0], (*row)[curve.first])));
        emit curveDataReady(points, curve.second);
    }
    // The corner figures come from the last row that was long enough, even where its cells are NaN
    // and show as "-".
    const std::vector<float>& last = *rows.back();
    auto cell = [](float v) { return std::isfinite(v) ? fixed(v, 1) : QStringLiteral("-"); };
    const QVariantList corner{cell(last[4]), cell(last[5]), cell(last[6])};
    // The flag is 1 for a negative value in column 4; NaN compares false and gives 0.
    emit setMaxLGDVal(corner, last[4] < 0.0f ? 1 : 0);
}

// Refreshes just the corrected picture; on success the texts, key points and curves stay as
// setResult left them.
void DistortShapeDetection::setExParaCorRes(QObject* pObj)
{
    DistortOutput* record = distortRecord(pObj);
    if (!record)
        return;
    m_result = record;
    if (statusOf(*record) < 0) {
        emit textReady(typeText(*record), 1);
        return;
    }
    if (!record->correctedImg)
        return;
    m_image = ImgCvt::ConvertToQImage(record->correctedImg);
    m_corrected->setImage(m_image);
    emit imgReadyCross(1);
}

bool DistortShapeDetection::saveResultPic(QString t_folder, int i)
{
    qDebug() << t_folder << "saveResultPic";
    const QDateTime now = ResultSaveInterface::now();
    qDebug() << now << "saveResultPic";
    // Only picture 1 can be saved. Other numbers and a missing picture give false without a
    // message, unlike the failures below.
    if (i != 1 || !m_result || !m_result->correctedImg)
        return false;
    const QUrl url(t_folder);
    const QString folder = url.isLocalFile() ? url.toLocalFile() : t_folder;
    const QString path = QDir(folder).filePath(correctedFileName(now));
    m_image = ImgCvt::ConvertToQImage(m_result->correctedImg);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    // The tests run left to right, so nothing is written unless encoding succeeded. If a null
    // picture or the encoder stops it, error is still empty and the message names the path
    // instead.
    if (m_image.isNull() || !m_image.save(&buffer, "JPG") || !saveFileContents(path, bytes, &error)) {
        const QString text = tr("The corrected picture was not saved: %1").arg(error.isEmpty() ? path : error);
        logBoth(LOG_ERROR, text);
        notifyCritical(tr("Error"), text);
        emit saveFailed(text);
        return false;
    }
    return true;
}
