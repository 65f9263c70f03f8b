#pragma once
// Small helpers shared by the tests: scratch folders and fixture paths.
#include <QString>
#include <QTemporaryDir>
#include <opencv2/core.hpp>

namespace tarvotest {

// Folder of the test sources (fixtures live beside the tests).
QString fixturePath(const QString& relative);

// Writes an image to PATH with OpenCV; returns false when it could not.
bool writeImage(const QString& path, const cv::Mat& img);

} // namespace tarvotest
