#pragma once
// Field of view from one photograph ("FovAuto"): the whole photograph is the
// ROI; the chart index and the field-of-view values of the settings pages
// make the input; a good run announces its record (kept by this object until
// the next run), a failed one shows its status text and announces it.
#include <QObject>
#include <QString>

#include <opencv2/core.hpp>

#include <memory>

class FovOutput;

class FovAutoAna : public QObject
{
    Q_OBJECT

public:
    FovAutoAna();
    ~FovAutoAna() override;

    QString m_imgPath;
    int m_chartIndex = 0;
    cv::Rect m_roi{0, 0, -1, -1};
    bool m_bExternPara = false;
    std::unique_ptr<FovOutput> m_pOutput;

signals:
    void analysisFinished(QObject* pObj);
    // The run failed; TEXT (also shown to the operator) says why.
    void analysisFailed(QString text);

public slots:
    void addRoi(int index);
    void startAnalysis();
    void setImgPath(QString str);
};
