#pragma once
// Base of the tests that hand photographs to a run by file name: pictures
// are saved into a scratch folder that lives as long as the test.
#include "TestSupport.h"

#include <QString>
#include <QTemporaryDir>
#include <opencv2/core.hpp>

#include <gtest/gtest.h>

class ImageFolderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Saves IMG as NAME in the folder (format by the suffix); its full path.
    QString save(const QString& name, const cv::Mat& img)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(tarvotest::writeImage(path, img));
        return path;
    }
};
