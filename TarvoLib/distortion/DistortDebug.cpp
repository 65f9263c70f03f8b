/*
 * Writes debug pictures behind one process-wide switch. The environment sets the switch at its
 * first use and the setter can change it afterwards; showPic prepares its two pictures and passes
 * them to saveDistortDebugImage, which tests the switch again.
 */
#include "DistortDebug.h"

#include "SafeSave.h"

#include <QDebug>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/imgproc/imgproc_c.h>

namespace {

bool initialSwitch()
{
    const QByteArray v = qgetenv("TARVO_DISTORT_DEBUG");
    return !v.isEmpty() && v != "0";
}

bool& debugSwitch()
{
    // A local static reads the environment once, on first use, so later changes to the variable
    // have no effect.
    static bool on = initialSwitch();
    return on;
}

} // namespace

bool distortDebugEnabled()
{
    return debugSwitch();
}

void setDistortDebugEnabled(bool on)
{
    debugSwitch() = on;
}

bool saveDistortDebugImage(const std::string& name, const cv::Mat& img)
{
    if (!distortDebugEnabled() || img.empty())
        return false;
    cv::Mat out = img;
    if (img.depth() != CV_8U)
        img.convertTo(out, CV_8U);
    QString why;
    if (!saveImageFile(QString::fromStdString(name), out, {}, &why)) {
        qDebug() << "debug picture not written:" << why;
        return false;
    }
    return true;
}

void showPic(IplImage* img, int channels, CvSeq* points)
{
    if (!img || !distortDebugEnabled())
        return;
    const cv::Mat src = cv::cvarrToMat(img);
    cv::Mat grey;
    // The clone matters: the rings are drawn into grey and must not reach the caller's picture.
    if (channels < 2 || src.channels() < 2)
        grey = src.clone();
    else
        cv::cvtColor(src, grey, src.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
    double minV = 0.0, maxV = 0.0;
    cv::minMaxLoc(grey.reshape(1), &minV, &maxV);
    // A picture with no value above 1 is taken for a 0/1 mask and stretched to 0/255, since it
    // would look black otherwise.
    if (maxV <= 1.0)
        cv::threshold(grey, grey, 0.5, 255, cv::THRESH_BINARY);
    cv::Mat canvas(grey.size(), CV_8UC3, cv::Scalar::all(0));
    if (points) {
        for (int i = 0; i < points->total; ++i) {
            const CvPoint* p = reinterpret_cast<const CvPoint*>(cvGetSeqElem(points, i));
            cv::circle(grey, cv::Point(p->x, p->y), 5, cv::Scalar::all(255), 1, cv::LINE_8);
            cv::circle(canvas, cv::Point(p->x, p->y), 5, cv::Scalar(0, 0, 255), cv::FILLED, cv::LINE_AA);
            qDebug() << "pointTemp" << p->x << p->y;
        }
    }
    qDebug() << "FileName: " << __FILE__ << "Function: " << "showPic" << "Line: " << __LINE__;
    if (grey.empty())
        return;
    saveDistortDebugImage("llshowPic.jpg", grey);
    saveDistortDebugImage("t_pc.jpg", canvas);
}
