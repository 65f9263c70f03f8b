#pragma once
// Output of the TV-line wedge measurement (kind 0). QML reads result, lmt,
// wsl and wel. The single-ROI analyser stores CallAlg's code in errCode; a
// TV-line sub-output of the custom run carries it in m_nResult instead.
// nReserve1..nReserve4 are written by the eSFR analysis only, with the
// wedge's rectangle on the chart (x, y, width, height).
#include "ObjectBase.h"
#include "SMtfResultBase.h"

#include <QImage>
#include <QString>
#include <vector>

class TvLineResult : public ObjectBase
{
    Q_OBJECT
    Q_PROPERTY(int lmt MEMBER lmt WRITE setLmt NOTIFY lmtChanged)
    Q_PROPERTY(int wsl MEMBER wsl WRITE setWsl NOTIFY wslChanged)
    Q_PROPERTY(int wel MEMBER wel WRITE setWel NOTIFY welChanged)
    Q_PROPERTY(QString result READ getResult WRITE setResult NOTIFY resultChanged)
public:
    explicit TvLineResult(QObject* parent = nullptr);
    ~TvLineResult() override;

    int lmt = 0;                 // limiting resolution line
    int wsl = 0;                 // wedge start line
    int wel = 0;                 // wedge end line
    QString result;              // the reading as text ("%0.2f"); empty, never null
    QImage adjustImg;            // the normalised wedge image
    std::vector<float> moudle;   // modulation per line-pair frequency
    std::vector<float> freq;     // frequencies of those modulation values
    int nReserve1 = 0;
    int nReserve2 = 0;
    int nReserve3 = 0;
    int nReserve4 = 0;
    int errCode = 0;             // status stored by the single-ROI analyser
    SMtfResultBase mtfMetric;    // frequencies at the modulation levels

    std::vector<float> getMoudle() const;
    std::vector<float> getFreq() const;
    SMtfResultBase getMtfMetric() const;
    void setMoudle(const std::vector<float>& v);
    void setFreq(const std::vector<float>& v);
    void setMtfMetric(const SMtfResultBase& m);

public slots:
    int getMethod();
    void setLmt(int v);
    void setWsl(int v);
    void setWel(int v);
    void setResult(QString s);
    QString getResult();
    void setAdjustImg(QImage img);

signals:
    void lmtChanged();
    void wslChanged();
    void welChanged();
    void resultChanged();
};
