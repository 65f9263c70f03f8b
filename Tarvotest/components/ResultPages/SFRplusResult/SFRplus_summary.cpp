/*
 * Fills the summary view in one pass: drawImage collects the edges, publishes the picture, and
 * then lets showSummary send the rectangles with their readings and showInfoTxt send the text.
 * Both helpers dereference the record without a check and showSummary also its picture, so they
 * may run only after the tests in drawImage. m_shownRois keeps the rectangles of the latest pass
 * so that the next one can dispose of them.
 */
#include "SFRplus_summary.h"

#include "AnalysisPage/ImgProvider.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "MtfResult.h"
#include "ResultPages/SharedImgProvider.h"
#include "ResultPages/SFRplusResult/SFRplusCurves.h"
#include "ResultPages/mtfresult/FreqUnits.h"
#include "Roi.h"
#include "SFRplusOutput.h"

#include <QDebug>

SFRplus_summary::SFRplus_summary(QObject* parent)
    : ResultBase(parent)
    , m_pProvider(sharedImgProvider(QStringLiteral("SFRplusSummaryImg")))
{
}

void SFRplus_summary::drawImage()
{
    FUNCTION_TRACE;
    // Without edges nothing is sent, neither the picture nor the text, even if the record has
    // both.
    m_edges = keptSfrplusEdges(m_result);
    if (m_edges.empty())
        return;
    auto* record = dynamic_cast<SFRplusOutput*>(m_result);
    if (!record->srcImg || record->srcImg->empty()) {
        logBoth(LOG_ERROR, QStringLiteral("src img not exist"));
        return;
    }
    m_pProvider->setImage(ImgCvt::cvMat2QImage(record->srcImg->clone()));
    emit updateImg();
    showSummary();
    showInfoTxt();
}

void SFRplus_summary::showSummary()
{
    FUNCTION_TRACE;
    auto* record = dynamic_cast<SFRplusOutput*>(m_result);
    const int h = record->srcImg->rows;
    const int unit = m_setting ? m_setting->property("unit").toInt() : 0;
    const float spaceLen = m_setting ? m_setting->property("spaceLen").toFloat() : 0.0f;
    const int pixelType = m_setting ? m_setting->property("pixelType").toInt() : 0;
    // Each pointer is tested because a rectangle may have been destroyed since the last pass. The
    // deferred deletion lets the old ones live on while the new lists are built and sent.
    for (const QPointer<QObject>& old : m_shownRois)
        if (old)
            old->deleteLater();
    m_shownRois.clear();
    QVariantList roilist, mtf30List, mtf50List;
    for (ObjectBase* sub : m_edges) {
        auto* edge = dynamic_cast<MtfResult*>(sub);
        // The test comes before the first append, so a skipped edge is missing from all three
        // lists and entry i of each still describes the same edge.
        if (!edge || edge->mtf30.isEmpty() || edge->mtf50.isEmpty()) {
            ASSERT(0);
            continue;   // an edge without readings has nothing to show
        }
        ASSERT(edge->mtf30.size() >= 2 && edge->mtf50.size() >= 2);
        auto* roi = new Roi(edge->roi, this);
        m_shownRois.append(roi);
        roilist.append(QVariant::fromValue<QObject*>(roi));
        // A refused conversion keeps the cycles-per-pixel value.
        float mtf50 = edge->mtf50.last();
        float mtf30 = edge->mtf30.last();
        // The value is passed both as input and as the variable that receives the result; it was
        // loaded with the raw reading beforehand so that there is something to fall back on.
        freqInUnit(mtf50, unit, spaceLen, pixelType, h, mtf50);
        freqInUnit(mtf30, unit, spaceLen, pixelType, h, mtf30);
        if (unit == 3)
            qDebug() << "In SFRplus_summary::showSummary mtf50, mtf30 = " << mtf50 << mtf30;
        mtf30List.append(mtf30);
        mtf50List.append(mtf50);
    }
    emit sendImgSfrRois(roilist, mtf30List, mtf50List);
}

// Needs no instance and copes with a record that has no picture, which prints as 0 * 0.
QString SFRplus_summary::infoText(const SFRplusOutput& record)
{
    const int cols = record.srcImg ? record.srcImg->cols : 0;
    const int rows = record.srcImg ? record.srcImg->rows : 0;
    const float d = record.smiaTvDistortion;
    // The sign convention of the distortion page: positive is pincushion.
    const QString type = d > 0.0001f ? QStringLiteral("Pincushion")
                                     : (d < -0.0001f ? QStringLiteral("Barrel") : QStringLiteral("Normal"));
    // The dashes stay unless all three angles are there; a partial list is not shown. Angles get
    // four significant digits, so 78.456 becomes 78.46.
    QString fov = QStringLiteral("-,-,-");
    if (record.fieldView.size() >= 3)
        fov = QStringLiteral("%1, %2, %3")
                  .arg(double(record.fieldView[0]), 0, 'g', 4)
                  .arg(double(record.fieldView[1]), 0, 'g', 4)
                  .arg(double(record.fieldView[2]), 0, 'g', 4);
    // Each arg call fills the lowest marker still open, so the order of the calls must follow %1
    // to %8.
    return QStringLiteral("%1 * %2 pxls(W * H);\nDistortion:3rd order: k1 = %3 (ru = rd + k1 * rd ^ 3); 5th:[%4, %5];\n"
                          "SMIA TV DISTORTION = %6% (%7) 5th Order; FOV( Diag, H, V): %8 degress")
        .arg(cols)
        .arg(rows)
        .arg(double(record.err3rd), 0, 'f', 2)
        .arg(double(record.k1), 0, 'f', 2)
        .arg(double(record.k2), 0, 'f', 2)
        .arg(double(d), 0, 'f', 2)
        .arg(type, fov);
}

void SFRplus_summary::showInfoTxt()
{
    FUNCTION_TRACE;
    emit sendSummaryInfo(infoText(*dynamic_cast<SFRplusOutput*>(m_result)));
}
