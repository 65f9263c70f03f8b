// GoogleTest entry for every test executable: a QApplication exists (offscreen
// under CTest) so that widgets, images and translators can be used, and the
// tests run in a scratch working folder of their own, removed at the end, so
// that whatever a run writes beside itself neither depends on the folder the
// executable was started from nor meets the files of another executable.
// Tests whose screenshots are kept (the real-window journeys) name a kept
// working folder in TARVO_WORK_DIR instead.
// A run in which a test skipped itself and none failed ends with
// kSkippedExitCode, which CTest reports as skipped rather than passed.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {
constexpr int kSkippedExitCode = 77;   // the tests' SKIP_RETURN_CODE
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir scratch(QDir(QDir::tempPath()).filePath(QStringLiteral("tarvotest-XXXXXX")));
    const QString kept = qEnvironmentVariable("TARVO_WORK_DIR");
    const QString work = kept.isEmpty() ? scratch.path() : kept;
    if (!kept.isEmpty())
        QDir().mkpath(kept);
    if (work.isEmpty() || !QDir::setCurrent(work)) {
        fprintf(stderr, "no scratch working folder: %s\n", qPrintable(scratch.errorString()));
        return 1;
    }
    const int rc = RUN_ALL_TESTS();
    const int skipped = ::testing::UnitTest::GetInstance()->skipped_test_count();
    if (rc == 0 && skipped > 0) {
        fprintf(stderr, "%d test(s) skipped: reported as skipped\n", skipped);
        return kSkippedExitCode;
    }
    return rc;
}
