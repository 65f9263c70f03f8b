/*
 * Brings up a private X server, runs the program under test on it as a child process and drives it
 * from outside, through its printed output and command-line tools. The constructor reads the
 * display number that the server reports, and an empty display string marks failure, so ok() has
 * to be asked before anything else. The usual order is then prepareAppFolder, startProgram, and a
 * mix of waits, clicks and screenshots. Output is gathered into one growing string by the waiting
 * methods and by stopProgram, and waitFor searches that string. Window geometry and clicks share
 * root-window coordinates, so a point inside a rectangle from window() can be clicked as it is.
 */
#pragma once
// A virtual X display of the test's own (Xvfb), the built program started on
// it in an application folder of the test's own, and the user's tools on
// that display: xdotool to find windows and click, ImageMagick's import to
// take screenshots.
#include "ProgramStart.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

// Holds one program at a time: QProcess refuses to start while its process is still running, so a
// second startProgram needs stopProgram first.
class XSession
{
public:
    XSession()
    {
        // Without Xvfb the constructor returns with the display still empty; a test can then ask
        // ok() and skip.
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return;
        // The display number arrives on standard output, so the server's warnings on standard
        // error must not be mixed into it.
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        // With -displayfd 1 the server picks a free display number itself and writes it to
        // standard output, so sessions running side by side do not collide on a fixed number.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000))
            return;
        QElapsedTimer clock;
        clock.start();
        QByteArray out;
        // The newline ends the number; until it arrives the bytes read may be only its first
        // digits.
        while (!out.contains('\n') && clock.elapsed() < 10000) {
            m_server.waitForReadyRead(100);
            out += m_server.readAllStandardOutput();
        }
        // For example "99" and a newline become ":99", the form the DISPLAY variable takes.
        const QByteArray number = out.trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }

    ~XSession()
    {
        // The program goes first, while its display still exists; otherwise it would lose its X
        // connection and end by itself.
        stopProgram();
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill();
            m_server.waitForFinished(3000);
        }
    }

    bool ok() const { return !m_display.isEmpty(); }
    QString display() const { return m_display; }

    // Fills DIR as an application folder: the program, the chart catalogue,
    // and config.ini with WORD.
    static bool prepareAppFolder(const QString& dir, const QByteArray& word)
    {
        const QString bin = QFileInfo(programPath()).absolutePath();
        // QFile::copy does not overwrite, so this fails when DIR already holds a program: each
        // call needs a fresh folder.
        if (!QFile::copy(programPath(), QDir(dir).filePath(QStringLiteral("Tarvotest"))))
            return false;
        QDirIterator it(bin + QStringLiteral("/Charts"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString src = it.next();
            // Keeps the sub-folders: Charts/a/b.png beside the built program becomes
            // DIR/Charts/a/b.png.
            const QString dst = dir + QStringLiteral("/Charts/") + QDir(bin + QStringLiteral("/Charts")).relativeFilePath(src);
            QDir().mkpath(QFileInfo(dst).absolutePath());
            if (!QFile::copy(src, dst))
                return false;
        }
        QFile config(QDir(dir).filePath(QStringLiteral("config.ini")));
        return config.open(QIODevice::WriteOnly) && config.write(word) == word.size();
    }

    // Starts the program of DIR on this display; true once it printed LINE.
    bool startProgram(const QString& dir, const QString& line, int timeoutMs = 20000)
    {
        // Lines of an earlier run must not satisfy a wait for this one.
        m_output.clear();
        m_program.setWorkingDirectory(dir);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        // The application folder gets no QML modules, so they are found beside the built program.
        env.insert(QStringLiteral("QML2_IMPORT_PATH"), QFileInfo(programPath()).absolutePath());
        // An inherited backend choice would bypass the OpenGL path that the line above the import
        // path sets to software rendering.
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
        m_program.setProcessEnvironment(env);
        m_program.start(QDir(dir).filePath(QStringLiteral("Tarvotest")), QStringList());
        if (!m_program.waitForStarted(10000))
            return false;
        return waitFor(line, 1, timeoutMs);
    }

    // Waits until the program's output holds LINE at least COUNT times.
    bool waitFor(const QString& line, int count = 1, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            m_program.waitForReadyRead(50);
            m_output += QString::fromUtf8(m_program.readAll());
            // Counts over everything printed since the start, so waiting for a second occurrence
            // takes COUNT 2. It is tested before the process state, so a line printed just before
            // the program ended still counts.
            if (m_output.count(line) >= count)
                return true;
            if (m_program.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }

    // Lets the program run for MS milliseconds, collecting what it prints.
    void settle(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            m_program.waitForReadyRead(20);
            m_output += QString::fromUtf8(m_program.readAll());
        }
    }

    void stopProgram()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
        // Picks up what was printed before the end, so output() is complete afterwards.
        m_output += QString::fromUtf8(m_program.readAll());
    }

    bool programRunning() const { return m_program.state() == QProcess::Running; }
    // Meaningful only when the program ended by itself, not after stopProgram killed it.
    int programExitCode() const { return m_program.exitCode(); }
    const QString& output() const { return m_output; }

    // Runs a tool on this display and returns what it printed.
    QString tool(const QString& program, const QStringList& args, bool* ok = nullptr) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        p.setProcessEnvironment(env);
        p.start(program, args);
        // A tool that is missing, crashes, exceeds 10 s or returns non-zero counts as failed;
        // whatever it printed is still returned.
        const bool done = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (ok)
            *ok = done;
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // Geometry of the first visible window whose title matches NAME (a
    // regular expression); an empty rectangle when there is none.
    QRect window(const QString& name, int timeoutMs = 5000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            const QString ids = tool(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name});
            // xdotool prints one window id per line; no match gives an empty list and another try
            // after 100 ms.
            const QStringList list = ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (!list.isEmpty()) {
                const QString shell = tool(QStringLiteral("xdotool"),
                                           {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), list.first()});
                int x = 0, y = 0, w = 0, h = 0;
                for (const QString& l : shell.split(QLatin1Char('\n'))) {
                    // The --shell form prints lines such as WIDTH=640, of which this keeps "640".
                    const QString v = l.section(QLatin1Char('='), 1);
                    if (l.startsWith(QLatin1String("X=")))
                        x = v.toInt();
                    else if (l.startsWith(QLatin1String("Y=")))
                        y = v.toInt();
                    else if (l.startsWith(QLatin1String("WIDTH=")))
                        w = v.toInt();
                    else if (l.startsWith(QLatin1String("HEIGHT=")))
                        h = v.toInt();
                }
                // A window without a size yet, or one that vanished between the two calls, leaves
                // zeros here and is looked for again.
                if (w > 0 && h > 0)
                    return QRect(x, y, w, h);
            }
            QThread::msleep(100);
        }
        return QRect();
    }

    void click(const QPoint& p, int repeat = 1) const
    {
        tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
        // Gives the program time to handle the pointer's move before the button goes down.
        QThread::msleep(150);
        // REPEAT 2 sends two clicks 80 ms apart, close enough to count as a double click.
        tool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                                         QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    }

    // Screenshot of the whole display into PATH (PNG); the picture, or a
    // null picture when it could not be taken.
    QImage screenshot(const QString& path) const
    {
        bool ok = false;
        tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}, &ok);
        return ok ? QImage(path) : QImage();
    }

private:
    QProcess m_server;
    QProcess m_program;
    QString m_display;
    QString m_output;
};
