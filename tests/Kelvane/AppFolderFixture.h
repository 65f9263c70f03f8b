#pragma once
// Base of the settings tests that work in a scratch application folder: files
// are written into it by relative path, and a recording notifier takes every
// message box of the test.
#include "Notifier.h"
#include "RecordingNotifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class AppFolderTest : public ::testing::Test
{
protected:
    // Derived fixtures call this first and stop when it failed.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setNotifier(&rec);
    }
    void TearDown() override { setNotifier(nullptr); }

    // Writes BODY to REL below the folder, making the folders on the way;
    // returns the full path.
    QString write(const QString& rel, const QByteArray& body)
    {
        const QString path = dir.path() + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
        return path;
    }

    QTemporaryDir dir;
    RecordingNotifier rec;
};
