#pragma once
// SFRplus summary window's back end: the chart picture with every analysed
// edge and its MTF30 and MTF50 in the setting's unit, and one text with the
// picture size, the distortion figures and the field of view.
#include "ResultPages/ResultBase.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

#include <vector>

class ImgProvider;
class ObjectBase;
class SFRplusOutput;

class SFRplus_summary : public ResultBase
{
    Q_OBJECT
public:
    explicit SFRplus_summary(QObject* parent = nullptr);

    // The summary text of RECORD (read only).
    static QString infoText(const SFRplusOutput& record);

public slots:
    void drawImage();

signals:
    void sendImgSfrRois(QVariantList roilist, QVariantList mtf30, QVariantList mtf50);
    void updateImg();
    void sendSummaryInfo(QString szInfo);

private:
    void showSummary();
    void showInfoTxt();

    ImgProvider* m_pProvider = nullptr;
    std::vector<ObjectBase*> m_edges;
    // Rectangles handed to QML by the last call; replaced by the next one.
    QList<QPointer<QObject>> m_shownRois;
};
