#pragma once
// One rectangle on the image under test (image pixels) with what is to be
// measured in it: the measurement kind, the setting object and, once
// measured, the output record. The region owns its setting and its result:
// it deletes the held setting when readSetting, setSettingByType or
// copySetting replaces it, and the held result when setResult replaces it.
// setSetting and a property write of setting only replace the pointer.
#include "BaseSetting.h"

#include <QObject>
#include <QString>
#include <opencv2/core.hpp>

class Roi : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int x MEMBER x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(int y MEMBER y WRITE setY NOTIFY yChanged)
    Q_PROPERTY(int width MEMBER width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(int height MEMBER height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(int method MEMBER method WRITE setMethod NOTIFY methodChanged)
    Q_PROPERTY(bool bFine MEMBER bFine WRITE setBFine NOTIFY bFineChanged)
    Q_PROPERTY(QObject* setting MEMBER setting WRITE setSetting NOTIFY settingChanged)
    Q_PROPERTY(QObject* result MEMBER result WRITE setResult NOTIFY resultChanged)
    Q_PROPERTY(bool bSuccess MEMBER bSuccess WRITE setBSuccess NOTIFY bSuccessChanged)
public:
    explicit Roi(QObject* parent = nullptr);
    Roi(cv::Rect rect, QObject* parent = nullptr);
    Roi(int x, int y, int width, int height, QObject* parent = nullptr);
    ~Roi() override;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int method = -1;              // measurement kind; -1 none chosen
    bool bFine = false;           // takes part in fine moves of the ROI list
    QObject* setting = nullptr;   // the region's setting (a BaseSetting kind)
    QObject* result = nullptr;    // output record of the last measurement
    bool bSuccess = false;        // result held and its m_nResult is 0

    // Property writes of the rectangle: store and emit the change signal.
    void setX(int v);
    void setY(int v);
    void setWidth(int v);
    void setHeight(int v);

    cv::Rect rect() const { return cv::Rect(x, y, width, height); }

    // Replace the setting by a new object of kind TYPE (an enSetType) and let
    // it read its file; a TYPE outside 0..6 leaves the region without a setting.
    void readSetting(QString szImgName, QString szRoiFileName, int type);
    // Let the held setting write its file.
    void saveSetting(QString szImgName, QString szRoiFileName);
    // Replace the setting by a new object of kind TYPE (an enSetType) with
    // built-in values; a TYPE outside 0..6 leaves the region without a setting.
    void setSettingByType(int type);
    // Replace the setting by PSETTING, which the region owns from then on.
    void copySetting(QObject* pSetting);

    // A new setting object of kind TYPE (0..6), or null.
    static BaseSetting* createSetting(int type);

public slots:
    void setMethod(int method);
    void triggerSizeChange(int delax, int deltay, int deltaw, int deltah);
    void setBFine(bool bFine);
    void setSetting(QObject* pSetting);
    void setResult(QObject* pResult);
    void setBSuccess(bool bSuccess);

signals:
    void xChanged();
    void yChanged();
    void widthChanged();
    void heightChanged();
    void sizeChanged(int delax, int deltay, int deltaw, int deltah);
    void methodChanged();
    void bFineChanged();
    void settingChanged();
    void resultChanged();
    void bSuccessChanged();
};
