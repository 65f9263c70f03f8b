#pragma once
// The grey-chart result page ("GrychrtRes"). A grey-chart analysis gives
// three curve charts (density response, local contrast, pixel SNR) and a
// result text; the grey row of a 24-patch colour chart (capture method 5)
// gives the two fit pictures in the image provider "GrychrtImg1".
#include <QObject>
#include <QString>
#include <QVariantList>

#include <opencv2/core.hpp>

class GrychrtCalResShow : public QObject
{
    Q_OBJECT
public:
    explicit GrychrtCalResShow(QObject* parent = nullptr);
    ~GrychrtCalResShow() override;

    // Selection sort of the rows of TABLE by column COL, ascending (the first
    // minimum wins, so equal keys may change their order).
    static void sortRowsByColumn(cv::Mat& table, int col);

    // The working tables of the last createChart.
    const cv::Mat& densityTable() const { return m_densityTable; }
    const cv::Mat& slopeTable() const { return m_slopeTable; }
    const cv::Mat& snrTable() const { return m_snrTable; }

signals:
    void resultChanged();
    void updateData(int index, QVariantList points, QVariantList names, QVariantList range);
    void updateTextInfo(QString txtinfo);
    void imgReady(int idx);

public slots:
    void setResult(QObject* pObj);
    void createChart();

private:
    void createChart24();
    bool prepareTables();
    void sendSeries(const QVariantList& names, int index, const cv::Mat& table, int xCol, const int* yCols,
                    float xScale, float yScale);
    int sendTextInfo();
    void sendDensityChart();
    void sendSlopeChart();
    void sendSnrChart();

    QObject* m_pResult = nullptr;
    cv::Mat m_densityTable;
    cv::Mat m_slopeTable;
    cv::Mat m_snrSource;
    cv::Mat m_snrTable;
};
