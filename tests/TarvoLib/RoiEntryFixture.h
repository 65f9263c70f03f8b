#pragma once
// One rectangle of an operator-drawn ROI list as the analysis pages hand it
// over: the texts of x, y, width and height.
#include <QStringList>
#include <QVariant>
#include <opencv2/core.hpp>

inline QVariant rectEntry(const cv::Rect& r)
{
    return QStringList{QString::number(r.x), QString::number(r.y), QString::number(r.width),
                       QString::number(r.height)};
}
