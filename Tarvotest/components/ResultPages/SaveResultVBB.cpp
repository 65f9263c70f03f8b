/*
 * Checks and creates result folders, saves pictures, and carries a list of values to and from the
 * summary file. One QTextStream serves both directions, and m_mode, set by a successful openFile,
 * decides whether writeVars or readVars will act. A write runs as pathAllowed, openFile,
 * fillVarList, writeVars and closeFile in that order, and a failure in writeVars goes to
 * cancelFile instead. Picture saving uses neither the stream nor m_file, so it does not depend on
 * an open summary file. Refusals and write failures leave their reason in m_lastError.
 */
#include "SaveResultVBB.h"

#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "ResultFileSet.h"
#include "WindowPicture.h"
#include "SafeSave.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTextCodec>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

SaveResultVBB::SaveResultVBB(QObject* parent)
    : QObject(parent)
{
}

SaveResultVBB::~SaveResultVBB()
{
    // m_stream is declared before m_file and so is destroyed after it. Detaching it here keeps its
    // destructor from flushing into a file object that no longer exists.
    cancelFile();
}

void SaveResultVBB::setPath(QString path)
{
    // PATH must come without the suffix, since it is added on every call: "/r/a" becomes
    // "/r/a_summary.csv".
    m_path = path + QStringLiteral("_summary.csv");
    emit pathChanged(m_path);
}

void SaveResultVBB::setPrefixNm(QString prefixNm)
{
    m_prefixNm = prefixNm;
}

void SaveResultVBB::setVarList(QVariantList list)
{
    m_varList = list;
}

QString SaveResultVBB::createFolder(QString folder)
{
    m_lastError.clear();
    // Separators are replaced before cleaning so that ".." elements between backslashes are
    // resolved too: "/data\run\..\out" becomes "/data/out".
    QString out = QDir::cleanPath(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (folder.trimmed().isEmpty() || !QDir::isAbsolutePath(out)) {
        logBoth(LOG_ERROR, QStringLiteral("result folder is not an absolute path: %1").arg(folder));
        m_lastError = tr("保存路径“%1”不是一个完整的文件夹路径").arg(folder);
        return QString();
    }
    if (!out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    // The form without the final slash is needed for the walk below: QFileInfo("/a/b/").path() is
    // "/a/b", which would make the folder its own parent.
    const QString shown = QDir::cleanPath(out);
    const QFileInfo info(shown);
    // exists() follows links and is false for a dangling one; isSymLink() sends that case to the
    // folder check instead of to mkdir.
    if (info.exists() || info.isSymLink()) {
        const QString problem = ResultFileSet::folderProblem(shown);
        if (!problem.isEmpty()) {
            logBoth(LOG_ERROR, QStringLiteral("result folder refused: %1").arg(problem));
            m_lastError = problem;
            return QString();
        }
        // Whether this program may write there: asked of the folder itself
        // (a probe made and removed), which also answers for a privileged
        // user and for read-only mounts.
        QTemporaryDir probe(QDir(shown).filePath(QStringLiteral(".tarvo-probe-XXXXXX")));
        if (!probe.isValid()) {
            const QString why = probe.errorString();
            logBoth(LOG_ERROR, QStringLiteral("result folder not writable: %1 (%2)").arg(shown, why));
            m_lastError = tr("不能写入文件夹 %1: %2").arg(shown, why);
            return QString();
        }
        return out;
    }
    // Made one level at a time, so the level that cannot be made is named
    // with the system's reason.
    QStringList missing;
    QString probe = shown;
    // Climbs to the nearest existing ancestor. With only "/data" present, "/data/a/b" leaves
    // missing as "/data/a", "/data/a/b": prepending puts parents first, the order mkdir needs. The
    // root is its own parent, which ends the climb.
    while (!QFileInfo(probe).exists() && !QFileInfo(probe).isSymLink()) {
        missing.prepend(probe);
        const QString up = QFileInfo(probe).path();
        if (up == probe)
            break;
        probe = up;
    }
    for (const QString& level : missing) {
        // EEXIST is accepted because another process may make the level after the check above. The
        // mode 0777 is still narrowed by the process umask.
        if (::mkdir(QFile::encodeName(level).constData(), 0777) != 0 && errno != EEXIST) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            logBoth(LOG_ERROR, QStringLiteral("result folder cannot be made: %1 (%2)").arg(level, why));
            m_lastError = tr("不能创建文件夹 %1: %2").arg(level, why);
            return QString();
        }
    }
    // Reached only when the folder did not exist at the check, so m_folder keeps its earlier value
    // when an existing folder is accepted.
    m_folder = out;
    return out;
}

// Declining the question and cancelling the chooser both give the empty text. The returned folder
// is not made here; createFolder has to be called on it.
QString SaveResultVBB::offerOtherFolder(QString why, QString start)
{
    if (!notifyQuestion(tr("是否保存结果？"), why + QLatin1Char('\n') + tr("是否选择另一个文件夹保存？")))
        return QString();
    const QString chosen = notifier()->existingDirectory(tr("浏览..."), start);
    if (chosen.isEmpty())
        return QString();
    return QDir::cleanPath(chosen) + QStringLiteral("/Results/");
}

bool SaveResultVBB::pathAllowed(const QString& path)
{
    const QString problem = ResultFileSet::targetProblem(path);
    if (problem.isEmpty())
        return true;
    m_lastError = problem;
    logBoth(LOG_ERROR, QStringLiteral("result file refused: %1 (%2)").arg(path, problem));
    return false;
}

bool SaveResultVBB::waitUntilFileExisted(QString path)
{
    // Looks once and returns at once; the repeated looking is done by waitForFile.
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool SaveResultVBB::savePicture(const QVariant& image, const QString& path)
{
    m_lastError.clear();
    if (!pathAllowed(path))
        return false;
    const QImage picture = image.value<QImage>();
    QByteArray bytes;
    // The picture is encoded into memory first, so an encoding failure is known before anything is
    // written to disk.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QFileInfo(path).suffix().toLatin1());
    QString why;
    if (picture.isNull() || !writer.write(picture)) {
        why = picture.isNull() ? QStringLiteral("no picture") : writer.errorString();
    } else if (saveFileContents(path, bytes, &why)) {
        return true;
    }
    logBoth(LOG_ERROR, QStringLiteral("picture not saved: %1 (%2)").arg(path, why));
    m_lastError = why;
    return false;
}

bool SaveResultVBB::saveItemPicture(QObject* item, const QString& path)
{
    // The path is checked before the grab, so a refused target does not cost the operator the wait
    // for a picture.
    m_lastError.clear();
    if (!pathAllowed(path))
        return false;
    QImage picture;
    QString why;
    if (!WindowPicture::grab(item, &picture, &why)) {
        logBoth(LOG_ERROR, QStringLiteral("picture not saved: %1 (%2)").arg(path, why));
        m_lastError = tr("%1 未保存: %2").arg(QFileInfo(path).fileName(), why);
        return false;
    }
    if (savePicture(QVariant(picture), path))
        return true;
    // savePicture has just put its bare reason into m_lastError; here it is wrapped with the file
    // name for the operator.
    m_lastError = tr("%1 未保存: %2").arg(QFileInfo(path).fileName(), m_lastError);
    return false;
}

bool SaveResultVBB::waitForFile(QString path, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The file is looked for before the time is compared, so one that already exists gives true
    // even with a timeout of 0. Slots and timers run during the wait, so callers must expect their
    // own code to be entered again.
    while (!waitUntilFileExisted(path)) {
        if (timer.elapsed() >= timeoutMs) {
            logBoth(LOG_ERROR, QStringLiteral("file did not appear within %1 ms: %2").arg(timeoutMs).arg(path));
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QString SaveResultVBB::chooseFolder(QString title, QString start)
{
    return notifier()->existingDirectory(title, start);
}

void SaveResultVBB::delayFun(unsigned long mSecond)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 total = static_cast<qint64>(mSecond);
    while (timer.elapsed() < total) {
        const qint64 left = total - timer.elapsed();
        // The last slice is cut to the time left: with 250 ms asked and 180 ms gone it is 70 ms,
        // not 100.
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(std::min<qint64>(100, left)));
    }
}

// Does nothing by default, so startWrite writes the list given to setVarList. An override has to
// leave its values in m_varList.
void SaveResultVBB::fillVarList(QObject*, Profile*)
{
}

int SaveResultVBB::openFile(QString name, int mode)
{
    // Stays -1 on each failing path below, which makes writeVars and readVars refuse to touch the
    // stream.
    m_mode = -1;
    if (name.isEmpty())
        return -1;
    if (m_file.isOpen() || m_readFile.isOpen()) {
        notifyInformation(QString(), tr("文件已被其余程序占用"));
        return -1;
    }
    if (mode == 0) {
        m_file.setFileName(name);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            m_lastError = QStringLiteral("%1: %2").arg(name, m_file.errorString());
            logBoth(LOG_ERROR, QStringLiteral("file open failed: %1").arg(name));
            return -1;
        }
        m_stream.setDevice(&m_file);
    } else if (mode == 1) {
        m_readFile.setFileName(name);
        if (!m_readFile.open(QIODevice::ReadOnly | QIODevice::Text))
            return -1;
        m_stream.setDevice(&m_readFile);
    } else {
        return -1;
    }
    // Without an explicit codec the stream would use the locale's, and the same values could give
    // different bytes on another machine.
    m_stream.setCodec(QTextCodec::codecForName("UTF-8"));
    m_stream.setGenerateByteOrderMark(false);
    m_mode = mode;
    return 0;
}

int SaveResultVBB::closeFile()
{
    int hr = 0;
    if (m_file.isOpen()) {
        QString why;
        if (!commitSaveFile(m_file, m_stream, &why)) {
            m_lastError = why;
            logBoth(LOG_ERROR, QStringLiteral("file not written: %1 (%2)").arg(m_file.fileName(), why));
            hr = -1;
        }
    }
    if (m_readFile.isOpen())
        m_readFile.close();
    // Detached only after the commit, which is still handed the stream together with the file.
    m_stream.setDevice(nullptr);
    return hr;
}

// Does no harm when nothing is open, which is what lets the destructor call it unconditionally.
void SaveResultVBB::cancelFile()
{
    m_stream.setDevice(nullptr);
    if (m_file.isOpen())
        m_file.cancelWriting();
    if (m_file.isOpen())
        m_file.commit();   // after cancelWriting this only closes and removes the temporary
    if (m_readFile.isOpen())
        m_readFile.close();
}

int SaveResultVBB::writeVars(QVariantList list)
{
    if (m_mode != 0)
        return -1;
    // Each value is followed by a comma, the last one too: a and b are written as "a,b,".
    for (const QVariant& v : list)
        m_stream << v.toString() << ',';
    return 0;
}

int SaveResultVBB::readVars(QVariantList& list)
{
    list.clear();
    if (m_mode < 1)
        return -1;
    // Skipping empty parts keeps the final comma from adding an entry. The parts go in as one
    // QVariant holding a string list, so after "a,b," the list has one element, not two.
    const QStringList parts = m_stream.readAll().split(QLatin1Char(','), Qt::SkipEmptyParts);
    list.append(QVariant(parts));
    return 0;
}

int SaveResultVBB::startWrite(QObject* pResObj, Profile* profile)
{
    m_lastError.clear();
    if (!pathAllowed(m_path)) {
        m_lastResult = -1;
        return m_lastResult;
    }
    m_lastResult = openFile(m_path, 0);
    if (m_lastResult != 0)
        return m_lastResult;
    // The hook runs with the file already open, and before writeVars so that the values it sets
    // reach the file.
    fillVarList(pResObj, profile);
    m_lastResult = writeVars(m_varList);
    if (m_lastResult != 0) {
        cancelFile();
        return m_lastResult;
    }
    m_lastResult = closeFile();
    return m_lastResult;
}

int SaveResultVBB::startRead()
{
    m_lastResult = openFile(m_path, 1);
    if (m_lastResult != 0)
        return m_lastResult;
    m_lastResult = readVars(m_varList);
    // The result of readVars is what counts; closing a file that was only read cannot lose data,
    // so its return value is not used.
    closeFile();
    return m_lastResult;
}
