#include "SaveResultVBB.h"
#include "UserFile.h"

#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "SafeSave.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTextCodec>

SaveResultVBB::SaveResultVBB(QObject* parent)
    : QObject(parent)
{
}

SaveResultVBB::~SaveResultVBB()
{
    cancelFile();
}

void SaveResultVBB::setPath(QString path)
{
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
    QString out;
    for (QChar ch : folder) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('/')) {
            if (!out.endsWith(QLatin1Char('/')))
                out += QLatin1Char('/');
        } else {
            out += ch;
        }
    }
    if (out.isEmpty() || !QDir::isAbsolutePath(out)) {
        logBoth(LOG_ERROR, QStringLiteral("result folder is not an absolute path: %1").arg(folder));
        return QString();
    }
    if (!out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    const QFileInfo info(out);
    if (info.exists()) {
        if (info.isDir())
            return out;
        logBoth(LOG_ERROR, QStringLiteral("result folder names a file: %1").arg(out));
        return QString();
    }
    if (!QDir().mkpath(out)) {
        logBoth(LOG_ERROR, QStringLiteral("result folder cannot be made: %1").arg(out));
        return QString();
    }
    m_folder = out;
    return out;
}

bool SaveResultVBB::waitUntilFileExisted(QString path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool SaveResultVBB::savePicture(const QVariant& image, const QString& path)
{
    const QImage picture = image.value<QImage>();
    QByteArray bytes;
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
    return false;
}

bool SaveResultVBB::waitForFile(QString path, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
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
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(std::min<qint64>(100, left)));
    }
}

void SaveResultVBB::fillVarList(QObject*, Profile*)
{
}

int SaveResultVBB::openFile(QString name, int mode)
{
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
            logBoth(LOG_ERROR, QStringLiteral("file open failed: %1").arg(name));
            return -1;
        }
        m_stream.setDevice(&m_file);
    } else if (mode == 1) {
        m_readFile.setFileName(name);
        QString refused;
        if (!checkUserFile(name, kMaxTextFileBytes, &refused)) {
            logBoth(LOG_ERROR, refused);
            return -1;
        }
        if (!m_readFile.open(QIODevice::ReadOnly | QIODevice::Text))
            return -1;
        m_stream.setDevice(&m_readFile);
    } else {
        return -1;
    }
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
            logBoth(LOG_ERROR, QStringLiteral("file not written: %1 (%2)").arg(m_file.fileName(), why));
            hr = -1;
        }
    }
    if (m_readFile.isOpen())
        m_readFile.close();
    m_stream.setDevice(nullptr);
    return hr;
}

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
    for (const QVariant& v : list)
        m_stream << v.toString() << ',';
    return 0;
}

int SaveResultVBB::readVars(QVariantList& list)
{
    list.clear();
    if (m_mode < 1)
        return -1;
    const QStringList parts = m_stream.readAll().split(QLatin1Char(','), Qt::SkipEmptyParts);
    list.append(QVariant(parts));
    return 0;
}

int SaveResultVBB::startWrite(QObject* pResObj, Profile* profile)
{
    m_lastResult = openFile(m_path, 0);
    if (m_lastResult != 0)
        return m_lastResult;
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
    closeFile();
    return m_lastResult;
}
