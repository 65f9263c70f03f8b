#include "ResultFileSet.h"

#include "LogBoth.h"
#include "Logger.h"
#include "TextValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace {

// The private folders of the sets: this stem, the id of the process that
// made it, "-" and a random tail.
const QString kStem = QStringLiteral(".tarvo-save-");

QString tr(const char* text)
{
    return QCoreApplication::translate("ResultFileSet", text);
}

} // namespace

ResultFileSet::~ResultFileSet()
{
    removeStaging();
}

QString ResultFileSet::folderProblem(const QString& folder)
{
    const QString path = QDir::cleanPath(folder);
    const QFileInfo info(path);
    if (info.isSymLink())
        return tr("结果文件夹 %1 是一个链接，不能保存到其中").arg(path);
    if (!info.exists())
        return tr("结果文件夹 %1 不存在").arg(path);
    if (!info.isDir())
        return tr("结果文件夹 %1 是一个文件，不是文件夹").arg(path);
    return QString();
}

QString ResultFileSet::nameProblem(const QString& name)
{
    if (kelvane::isSafeName(name))
        return QString();
    QString shown = name;
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return tr("“%1”不是一个简单的文件名（不能含有“/”、“\\”、“..”或控制字符）。").arg(shown);
}

QString ResultFileSet::targetProblem(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return tr("保存路径“%1”不是一个完整的文件夹路径").arg(path);
    const QString problem = pathProblem(path);
    return problem.isEmpty() ? folderProblem(QFileInfo(path).path()) : problem;
}

QString ResultFileSet::pathProblem(const QString& path)
{
    const QString clean = QDir::fromNativeSeparators(path);
    const QStringList parts = clean.split(QLatin1Char('/'));
    const QString name = parts.last();
    for (const QString& part : parts) {
        if (part == QLatin1String("..") || (!part.isEmpty() && !kelvane::isSafeName(part)))
            return nameProblem(name == part ? name : part);
    }
    return nameProblem(name);
}

void ResultFileSet::removeLeftovers(const QString& folder)
{
    QDir dir(folder);
    const QStringList names = dir.entryList({kStem + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString rest = name.mid(kStem.size());
        bool ok = false;
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        // A set of a process that still runs is that process's business.
        const bool alive = ok && pid > 0 && pid != qint64(getpid())
                           && (kill(pid_t(pid), 0) == 0 || errno != ESRCH);
        if (alive)
            continue;
        const QString path = dir.filePath(name);
        if (!QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

QString ResultFileSet::begin(const QString& folder)
{
    abandon();
    m_failures.clear();
    m_names.clear();
    const QString problem = folderProblem(folder);
    if (!problem.isEmpty())
        return problem;
    m_folder = QDir::cleanPath(folder);
    removeLeftovers(m_folder);
    QTemporaryDir staging(QDir(m_folder).filePath(kStem + QString::number(getpid()) + QStringLiteral("-XXXXXX")));
    if (!staging.isValid()) {
        const QString why = staging.errorString();
        m_folder.clear();
        return tr("不能在 %1 中写入文件: %2").arg(QDir::cleanPath(folder), why);
    }
    staging.setAutoRemove(false);
    m_staging = staging.path();
    return QString();
}

QString ResultFileSet::stagedPath(const QString& name)
{
    if (!isOpen() || !kelvane::isSafeName(name))
        return QString();
    if (!m_names.contains(name))
        m_names << name;
    return QDir(m_staging).filePath(name);
}

void ResultFileSet::claimNumbered(const QString& prefix, const QStringList& endings)
{
    if (!prefix.isEmpty() && !endings.isEmpty())
        m_numbered.emplace_back(prefix, endings);
}

QStringList ResultFileSet::removeStaleMembers()
{
    QStringList failures;
    if (m_numbered.empty())
        return failures;
    QStringList families;
    for (const auto& family : m_numbered) {
        QStringList endings;
        for (const QString& ending : family.second)
            endings << QRegularExpression::escape(ending);
        families << QStringLiteral("%1[0-9]+(%2)").arg(QRegularExpression::escape(family.first), endings.join(QLatin1Char('|')));
    }
    const QRegularExpression member(QStringLiteral("^(%1)$").arg(families.join(QLatin1Char('|'))));
    const QDir dir(m_folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (m_names.contains(name) || !member.match(name).hasMatch())
            continue;
        // unlink() removes a link of that name, never what it points to.
        if (::unlink(QFile::encodeName(dir.filePath(name)).constData()) != 0)
            failures << tr("%1 是上一次保存的文件，未能删除: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return failures;
}

void ResultFileSet::fail(const QString& name, const QString& why)
{
    m_failures << tr("%1 未保存: %2").arg(name, why);
}

void ResultFileSet::leaveOut(const QString& name, const QString& why)
{
    m_pendingLeftOut << tr("%1 未保存: %2").arg(name, why);
}

QStringList ResultFileSet::finish()
{
    m_placed.clear();
    m_leftOut = m_pendingLeftOut;
    m_pendingLeftOut.clear();
    if (!isOpen()) {
        QStringList failures = m_failures;
        if (failures.isEmpty())
            failures << tr("没有打开的保存");
        m_failures.clear();
        return failures;
    }
    QStringList failures = m_failures;
    if (failures.isEmpty()) {
        // Every file is complete before the first one replaces an old one.
        for (const QString& name : m_names) {
            const QString from = QDir(m_staging).filePath(name);
            if (!QFileInfo(from).isFile())
                failures << tr("%1 未保存: %2").arg(name, tr("文件没有写出"));
        }
    }
    if (failures.isEmpty()) {
        for (const QString& name : m_names) {
            const QByteArray from = QFile::encodeName(QDir(m_staging).filePath(name));
            const QByteArray to = QFile::encodeName(QDir(m_folder).filePath(name));
            // rename() replaces the old file (or a link of that name) at once.
            if (::rename(from.constData(), to.constData()) != 0)
                failures << tr("%1 未保存: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
            else
                m_placed << QDir(m_folder).filePath(name);
        }
        if (failures.isEmpty())
            failures = removeStaleMembers();
    }
    for (const QString& line : failures)
        logBoth(LOG_ERROR, QStringLiteral("result set in %1: %2").arg(m_folder, line));
    removeStaging();
    m_folder.clear();
    m_names.clear();
    m_failures.clear();
    m_numbered.clear();
    return failures;
}

void ResultFileSet::abandon()
{
    m_pendingLeftOut.clear();
    m_numbered.clear();
    removeStaging();
    m_folder.clear();
    m_names.clear();
}

void ResultFileSet::removeStaging()
{
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
    m_staging.clear();
}
