// GoogleTest entry for every test executable: a QApplication exists (offscreen
// under CTest) so that widgets, images and translators can be used, and the
// tests run in a scratch working folder of their own, removed at the end, so
// that whatever a run writes beside itself neither depends on the folder the
// executable was started from nor meets the files of another executable.
// Tests whose screenshots are kept (the real-window journeys) name a kept
// working folder in TARVO_WORK_DIR instead.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
