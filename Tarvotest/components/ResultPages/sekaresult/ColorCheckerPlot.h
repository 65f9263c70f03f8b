#pragma once
// The 24-patch chart as the automatic locator found it ("ColorCheckPlot"):
// every patch a square whose upper half shows its reference colour and whose
// lower half the camera's, each labelled with its red, green and blue
// values, placed where the patch lies in the photograph. The 620 x 316
// picture goes to the image provider "Color24Image1".
#include <QImage>
#include <QObject>

#include <opencv2/core.hpp>

class Color24Output;

class ColorCheckerPlot : public QObject
{
    Q_OBJECT
public:
    explicit ColorCheckerPlot(QObject* parent = nullptr);

    // Draws the located chart of RECORD on CANVAS (8-bit B, G, R) for a
    // photograph of PHOTO's size.
    static void DrawColorchecker(const Color24Output& record, cv::Mat& canvas, const cv::Size& photo);

    QImage picture() const { return m_picture; }

signals:
    void imgReady();

public slots:
    void setResult(QObject* pObj);

private:
    QImage m_picture;
};
