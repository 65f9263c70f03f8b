/*
 * Writes one result file through a QSaveFile, so the target path changes only at the commit. The
 * constructor opens the file, writeText can then append to it repeatedly, and commitFile ends the
 * work. m_bOpen gates both calls, and m_bWriteFailed carries a failed write forward to the commit.
 */
#include "ResultSaveBase.h"

#include "LogBoth.h"
#include "Logger.h"
#include "SafeSave.h"

#include <QDir>

#include <cerrno>
#include <QFileInfo>

ResultSaveBase::ResultSaveBase(QString path)
{
    FUNCTION_TRACE;
    Logger::instance()->logToConsole(LOG_DEBUG, "result save:%s", path.toUtf8().constData());
    m_path = path;
    m_bOpen = openResultFile(path) == 0;
    ASSERT(m_bOpen);
}

// A file still open here never reached commitFile, so its pending text is dropped.
ResultSaveBase::~ResultSaveBase()
{
    FUNCTION_TRACE;
    if (m_bOpen)
        m_file.cancelWriting();
}

int ResultSaveBase::openResultFile(QString path)
{
    m_file.setFileName(path);
    if (path.isEmpty() || !QFileInfo(QFileInfo(path).absolutePath()).isDir()
        || !m_file.open(QIODevice::WriteOnly)) {
        m_error = path.isEmpty() ? QStringLiteral("no file name")
                                 : (m_file.errorString().isEmpty() ? QStringLiteral("no such folder")
                                                                   : m_file.errorString());
        Logger::instance()->logToConsole(LOG_ERROR, "file open failed");
        Logger::instance()->logToFile(LOG_ERROR, "file open failed: %s", path.toUtf8().constData());
        return -17;
    }
    return 0;
}

int ResultSaveBase::writeText(QString text)
{
    if (!m_bOpen) {
        logBoth(LOG_ERROR, QStringLiteral("file not open"));
        return -17;
    }
    // CR LF is first reduced to LF so that the second step cannot double a CR: "a\r\nb\n" ends as
    // "a\r\nb\r\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray bytes = text.toUtf8();
    // errno is cleared before the write and copied right after it, since later calls could change
    // it before writeReason uses it.
    errno = 0;
    const qint64 written = m_file.write(bytes);
    const int err = errno;
    if (written != bytes.size()) {
        m_bWriteFailed = true;
        if (m_error.isEmpty())
            m_error = writeReason(m_file, err);
        logBoth(LOG_ERROR, QStringLiteral("write result file failed: %1").arg(m_path));
        return -17;
    }
    return 0;
}

int ResultSaveBase::commitFile()
{
    if (!m_bOpen)
        return -17;
    // Cleared before the outcome is known, so a second commit or a later writeText returns -17 and
    // the destructor does not cancel.
    m_bOpen = false;
    if (m_bWriteFailed) {
        m_file.cancelWriting();
        m_file.commit();   // after cancelWriting this only drops the temporary
        return -17;
    }
    QString why;
    if (!commitSaveFile(m_file, &why)) {
        m_error = why;
        logBoth(LOG_ERROR, QStringLiteral("result file not written: %1").arg(why));
        return -17;
    }
    return 0;
}
