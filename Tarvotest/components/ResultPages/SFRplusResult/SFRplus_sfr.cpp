/*
 * Feeds the curve and picture view of one selected edge. drawChart fills m_edges, announces their
 * number and shows edge 0; updateChart then switches to another index of that same list, so it
 * depends on an earlier drawChart. The show functions index m_edges without a check of their own
 * and leave that to these two callers.
 */
#include "SFRplus_sfr.h"

#include "AnalysisPage/ImgProvider.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "MtfResult.h"
#include "ResultPages/SharedImgProvider.h"
#include "ResultPages/SFRplusResult/SFRplusCurves.h"
#include "Roi.h"
#include "SFRplusOutput.h"

#include <QDebug>

SFRplus_sfr::SFRplus_sfr(QObject* parent)
    : ResultBase(parent)
    , m_pProvider(sharedImgProvider(QStringLiteral("sfrplusImgForsfr")))
{
}

void SFRplus_sfr::drawChart()
{
    FUNCTION_TRACE;
    // The list is replaced even when the new one is empty, so updateChart then refuses every index
    // instead of reaching edges of the previous record.
    m_edges = keptSfrplusEdges(m_result);
    if (m_edges.empty())
        return;
    emit sfrPatchlist(int(m_edges.size()));
    showEsf(0);
    showMtf(0);
    // The picture belongs to the record, not to the edge, so it is sent once here and updateChart
    // leaves it alone.
    showThumb();
    showImgRoi(0);
}

void SFRplus_sfr::updateChart(int index)
{
    FUNCTION_TRACE;
    if (index < 0 || index >= int(m_edges.size())) {
        Logger::instance()->logToConsole(LOG_ERROR, "param error:%d", index);
        Logger::instance()->logToFile(LOG_ERROR, "param error:%d", index);
        return;
    }
    showEsf(index);
    showMtf(index);
    showImgRoi(index);
}

void SFRplus_sfr::showEsf(int index)
{
    FUNCTION_TRACE;
    auto* edge = dynamic_cast<MtfResult*>(m_edges[size_t(index)]);
    CurveSet set;
    if (edge)
        for (int c = 0; c < edge->esfCurve.size(); ++c)
            set.add(edge->esfAxis, edge->esfCurve[c], edge->esfCurve[c].size(), channelName(c));
    // The first argument tells the receiver which chart is meant: 0 for the ESF, 1 for the MTF. An
    // entry that is no MtfResult still sends an empty set.
    emit updateData(0, set.points, set.names, set.range());
}

void SFRplus_sfr::showMtf(int index)
{
    FUNCTION_TRACE;
    auto* edge = dynamic_cast<MtfResult*>(m_edges[size_t(index)]);
    CurveSet set;
    // Up to the Nyquist frequency: the first half of each curve.
    if (edge)
        for (int c = 0; c < edge->mtfCurve.size(); ++c)
            set.add(edge->freq, edge->mtfCurve[c], edge->mtfCurve[c].size() / 2, channelName(c));
    emit updateData(1, set.points, set.names, set.range());
}

void SFRplus_sfr::showThumb()
{
    FUNCTION_TRACE;
    auto* record = dynamic_cast<SFRplusOutput*>(m_result);
    if (!record || !record->srcImg || record->srcImg->empty()) {
        logBoth(LOG_ERROR, QStringLiteral("src img not exist"));
        return;
    }
    m_pProvider->setImage(ImgCvt::cvMat2QImage(record->srcImg->clone()));
    emit updateImg();
}

void SFRplus_sfr::showImgRoi(int index)
{
    auto* edge = dynamic_cast<MtfResult*>(m_edges[size_t(index)]);
    // last() needs a non-empty list, so all three are tested first. On refusal the previous
    // rectangle stays alive and no signal is sent.
    if (!edge || edge->mtf30.isEmpty() || edge->mtf50.isEmpty() || edge->nqmtf.isEmpty()) {
        Logger::instance()->logToConsole(LOG_ERROR, "param error:%d", index);
        Logger::instance()->logToFile(LOG_ERROR, "param error:%d", index);
        return;
    }
    // deleteLater defers the deletion to the event loop, so the old rectangle still exists while
    // the signal below delivers its successor. The QPointer turns null if the object has already
    // been destroyed elsewhere.
    if (m_shownRoi)
        m_shownRoi->deleteLater();
    auto* roi = new Roi(edge->roi, this);
    m_shownRoi = roi;
    emit updateImgRoi(roi);
    const int h = edge->m_image.rows;
    qDebug() << "In SFRplus_sfr::showImgRoi iImageHeight, unit = " << h
             << (m_setting ? m_setting->property("unit").toInt() : -1);
    emit updataMtfResult(edge->mtf30.last(), edge->mtf50.last(), edge->nqmtf.last(), h);
}
