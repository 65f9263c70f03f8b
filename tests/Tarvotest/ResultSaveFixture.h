#pragma once
// Base of the result-interface tests: a result interface, a scratch folder for
// the files it saves, and a recording notifier for its messages.
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "ResultPages/ResultInterface.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ResultSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setNotifier(&rec);
    }
    void TearDown() override { setNotifier(nullptr); }
    // The files in the folder, by name.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    RecordingNotifier rec;
    ResultInterface ri;
};
