#pragma once
// Base of the page-object tests: a scratch folder, a recording notifier for
// every message box, and the available screen area the examples assume
// (1920 x 1040), restored afterwards.
#include "MainPage/ScreenArea.h"
#include "Notifier.h"
#include "RecordingNotifier.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class ScreenAreaTest : public ::testing::Test
{
protected:
    // Derived fixtures call this first and stop when it failed.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setNotifier(&rec);
        setAvailableScreenSize(QSize(1920, 1040));
    }
    void TearDown() override
    {
        setAvailableScreenSize(QSize());
        setNotifier(nullptr);
    }

    QTemporaryDir dir;
    RecordingNotifier rec;
};
