#pragma once
// Starts the built program as a subprocess in an application folder of the
// test's own and collects what it prints until its main window is loaded.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

// The program built beside the tests (TARVO_APP_DIR, else <build>/bin).
inline QString programPath()
{
    const QString appDir = qEnvironmentVariable("TARVO_APP_DIR");
    return QDir(appDir.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin") : appDir)
        .filePath(QStringLiteral("Tarvotest"));
}

struct StartRun
{
    bool started = false;
    bool running = false;     // still in its event loop after start-up
    int exitCode = 0;
    QString output;
};

// Copies the folder SRC into DST (files and sub-folders).
inline bool copyFolder(const QString& src, const QString& dst)
{
    QDir from(src);
    if (!QDir().mkpath(dst))
        return false;
    for (const QFileInfo& fi : from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(dst).filePath(fi.fileName());
        if (fi.isDir() ? !copyFolder(fi.filePath(), target) : !QFile::copy(fi.filePath(), target))
            return false;
    }
    return true;
}

// Makes DIR a complete application folder of its own: besides the program,
// its shared libraries and the MaterialUI module. A program started as
// another user then needs nothing from the build folder, which that user may
// not be allowed to enter (a build under a private home folder).
inline bool copyProgramWithLibraries(const QString& dir)
{
    const QDir bin = QFileInfo(programPath()).absoluteDir();
    for (const QFileInfo& lib : bin.entryInfoList({QStringLiteral("lib*.so*")}, QDir::Files)) {
        const QString target = QDir(dir).filePath(lib.fileName());
        if (!QFile::exists(target) && !QFile::copy(lib.filePath(), target))
            return false;
    }
    const QString module = bin.filePath(QStringLiteral("MaterialUI"));
    return !QFileInfo(module).isDir() || QFileInfo::exists(QDir(dir).filePath(QStringLiteral("MaterialUI")))
        || copyFolder(module, QDir(dir).filePath(QStringLiteral("MaterialUI")));
}

// Starts a copy of the program in DIR (its application folder), through
// WRAPPER (a command and its arguments) when one is given, and waits until
// it has loaded its main window or ended (15 s at most); then ends it.
inline StartRun startIn(const QString& dir, const QStringList& wrapper = {})
{
    StartRun run;
    const QString exe = QDir(dir).filePath(QStringLiteral("Tarvotest"));
    if (!QFile::exists(exe) && !QFile::copy(programPath(), exe))
        return run;
    if (!wrapper.isEmpty() && !copyProgramWithLibraries(dir))
        return run;
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    if (!wrapper.isEmpty()) {
        // Another user: everything comes from DIR, nothing from the build folder.
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), dir);
        env.insert(QStringLiteral("QML2_IMPORT_PATH"), dir);
    }
    p.setProcessEnvironment(env);
    if (wrapper.isEmpty())
        p.start(exe, QStringList());
    else
        p.start(wrapper.first(), wrapper.mid(1) + QStringList{exe});
    run.started = p.waitForStarted(10000);
    if (!run.started)
        return run;
    for (int i = 0; i < 150 && p.state() == QProcess::Running; ++i) {
        p.waitForReadyRead(100);
        run.output += QString::fromUtf8(p.readAll());
        if (run.output.contains(QLatin1String("main window loaded")))
            break;
    }
    run.running = p.state() == QProcess::Running;
    if (run.running) {
        p.kill();
        p.waitForFinished(5000);
    } else {
        run.exitCode = p.exitCode();
    }
    run.output += QString::fromUtf8(p.readAll());
    return run;
}
