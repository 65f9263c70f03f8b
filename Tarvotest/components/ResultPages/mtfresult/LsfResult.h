#pragma once
// LSF page of one slanted-edge result: the line spread function of R, G, B
// and Y, samples a quarter pixel apart about the peak.
#include "ResultPages/ResultBase.h"

#include <QVariantList>
#include <QtCharts/QXYSeries>
#include <QVector>

class ImgProvider;

class LsfResult : public ResultBase
{
    Q_OBJECT
    Q_PROPERTY(QVariantList range READ range WRITE setRange NOTIFY rangeChanged)

public:
    explicit LsfResult(QObject* parent = nullptr);
    ~LsfResult() override;

    QVariantList range() const { return m_range; }

public slots:
    void addSeries(QtCharts::QXYSeries* pSeries);
    void clearSeries();
    // Rebuilds the curves; the x axis always runs from -6 to 10 pixels.
    void update();
    void setRange(QVariantList v) { m_range = v; }

signals:
    void imgReady();
    void rangeChanged();
    void updateData(QVariantList points, QVariantList names, QVariantList range);

private:
    ImgProvider* m_provider = nullptr;
    QVector<QtCharts::QXYSeries*> m_series;
    QVariantList m_range;
};
