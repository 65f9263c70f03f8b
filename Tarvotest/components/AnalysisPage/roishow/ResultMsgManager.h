#pragma once
// Process-wide signal hub of the result side: carries the adjusted TV-line
// wedge image from the result interface to the ROI crop.
#include <QImage>
#include <QObject>
#include <QString>

class ResultMsgManager : public QObject
{
    Q_OBJECT
public:
    // The one instance, created on first use; never destroyed.
    static ResultMsgManager* instance();

signals:
    void tvlineAdjustImg(QImage& img);
    void imgPath(QString szPath);

private:
    explicit ResultMsgManager(QObject* parent = nullptr);
};
