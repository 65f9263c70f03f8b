#include "ImgCvt.h"

QImage ImgCvt::cvmatToQImage(cv::Mat mat)
{
    if (mat.empty() || mat.depth() != CV_8U)
        return QImage();
    if (mat.channels() == 1)
        return QImage(mat.data, mat.cols, mat.rows, int(mat.step), QImage::Format_Grayscale8).copy();
    if (mat.channels() == 3)
        return QImage(mat.data, mat.cols, mat.rows, int(mat.step), QImage::Format_RGB888).rgbSwapped();
    return QImage();
}
