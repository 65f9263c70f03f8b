#pragma once
// Small helpers shared by the tests: scratch folders and fixture paths.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <opencv2/core.hpp>

#include <functional>

namespace tarvotest {

// Folder of the test sources (fixtures live beside the tests).
QString fixturePath(const QString& relative);

// Writes an image to PATH with OpenCV; returns false when it could not.
bool writeImage(const QString& path, const cv::Mat& img);

// Writes BYTES to PATH as they are; false when the file could not be written.
bool writeBytes(const QString& path, const QByteArray& bytes);

// Reads the whole file at PATH into BYTES as it is; false (BYTES emptied)
// when the file could not be opened.
bool readBytes(const QString& path, QByteArray* bytes);

// An 8-bit B, G, R picture of ROWS x COLS whose neighbouring pixels all
// differ, so that a swapped, shifted or flipped read shows.
cv::Mat distinctPattern(int rows, int cols);

// Runs WORK in a forked child whose file-size limit is LIMIT bytes (SIGXFSZ
// ignored), as on a disk that fills up during the write. Returns 1 when WORK
// returned true, 0 when false, -1 when the child did not end normally.
int runUnderFileSizeLimit(unsigned long limit, const std::function<bool()>& work);

// Reads the whole file at PATH; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

} // namespace tarvotest
