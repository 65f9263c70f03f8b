#include "ResultFileSet.h"

#include "LogBoth.h"
#include "Logger.h"
#include "SafeSave.h"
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
#include <map>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The private folders of the sets: this stem, the id of the process that
// made it, "-" and a random tail.
const QString kStem = QStringLiteral(".tarvo-save-");
// Where the old files that a failed save could not put back are kept.
const QString kKeptStem = QStringLiteral(".tarvo-kept-");

// The list of the files this program put in a result folder: a head line,
// then one line per file: inode, size, modification time in nanoseconds and
// the name, separated by tabs (a plain name holds no control character).
const QString kListName = QStringLiteral(".tarvo-results.list");
const QByteArray kListHead = QByteArrayLiteral("tarvotest result files 1");
// A list larger than this is no list of ours.
const qint64 kListLimit = 4 * 1024 * 1024;

QString tr(const char* text)
{
    return QCoreApplication::translate("ResultFileSet", text);
}

QString systemText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// What identifies one plain file on disk: the same inode, size and
// modification time mean the file has not been replaced or changed since.
struct FileIdentity
{
    quint64 inode = 0;
    quint64 size = 0;
    qint64 mtimeNs = 0;
    bool operator==(const FileIdentity& o) const { return inode == o.inode && size == o.size && mtimeNs == o.mtimeNs; }
};

// PATH's identity when PATH is a plain file (a link is none).
bool plainFileIdentity(const QString& path, FileIdentity* id)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    id->inode = quint64(st.st_ino);
    id->size = quint64(st.st_size);
    id->mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + qint64(st.st_mtim.tv_nsec);
    return true;
}

// The entries of a list, by name. Lines that are not entries of ours, and
// a list whose head is not ours, give nothing.
std::map<QString, FileIdentity> parseList(const QByteArray& list)
{
    std::map<QString, FileIdentity> entries;
    const QList<QByteArray> lines = list.split('\n');
    if (lines.isEmpty() || lines.first() != kListHead)
        return entries;
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cells = lines[i].split('\t');
        if (cells.size() != 4)
            continue;
        bool ok[3] = {false, false, false};
        FileIdentity id;
        id.inode = cells[0].toULongLong(&ok[0]);
        id.size = cells[1].toULongLong(&ok[1]);
        id.mtimeNs = cells[2].toLongLong(&ok[2]);
        const QString name = QString::fromUtf8(cells[3]);
        if (!ok[0] || !ok[1] || !ok[2] || name == kListName || !kelvane::isSafeName(name))
            continue;
        entries[name] = id;
    }
    return entries;
}

QByteArray listText(const std::map<QString, FileIdentity>& entries)
{
    QByteArray out = kListHead + '\n';
    for (const auto& entry : entries) {
        out += QByteArray::number(entry.second.inode) + '\t' + QByteArray::number(entry.second.size) + '\t'
               + QByteArray::number(entry.second.mtimeNs) + '\t' + entry.first.toUtf8() + '\n';
    }
    return out;
}

// The list of FOLDER as it stands; empty when there is none, or it is no
// plain file of a sensible size.
QByteArray readList(const QString& folder)
{
    const QString path = QDir(folder).filePath(kListName);
    FileIdentity id;
    if (!plainFileIdentity(path, &id) || id.size > quint64(kListLimit))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(kListLimit);
}

// Keeps a second name for the file at FROM under TO (same file system): a
// hard link, so the file itself never leaves its place; where the file
// system has none, a copy (or, for a link, a link to the same target).
bool keepAside(const QByteArray& from, const QByteArray& to, bool isLink, int* err)
{
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    *err = errno;
    if (isLink) {
        const QByteArray target = QFile::encodeName(QFile::symLinkTarget(QFile::decodeName(from)));
        if (!target.isEmpty() && ::symlink(target.constData(), to.constData()) == 0)
            return true;
        return false;
    }
    return QFile::copy(QFile::decodeName(from), QFile::decodeName(to));
}

} // namespace

QString ResultFileSet::listName()
{
    return kListName;
}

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
    QTemporaryDir backup(QDir(m_folder).filePath(kStem + QString::number(getpid()) + QStringLiteral("-XXXXXX")));
    if (!backup.isValid()) {
        const QString why = backup.errorString();
        m_folder.clear();
        return tr("不能在 %1 中写入文件: %2").arg(QDir::cleanPath(folder), why);
    }
    staging.setAutoRemove(false);
    backup.setAutoRemove(false);
    m_staging = staging.path();
    m_backup = backup.path();
    return QString();
}

QString ResultFileSet::stagedPath(const QString& name)
{
    if (!isOpen() || !kelvane::isSafeName(name) || name == kListName)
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

QStringList ResultFileSet::staleMembers(const QByteArray& list) const
{
    QStringList stale;
    if (m_numbered.empty())
        return stale;
    QStringList families;
    for (const auto& family : m_numbered) {
        QStringList endings;
        for (const QString& ending : family.second)
            endings << QRegularExpression::escape(ending);
        families << QStringLiteral("%1[0-9]+(%2)").arg(QRegularExpression::escape(family.first), endings.join(QLatin1Char('|')));
    }
    const QRegularExpression member(QStringLiteral("^(%1)$").arg(families.join(QLatin1Char('|'))));
    // Only what the list shows this program wrote here, still unchanged: a
    // name alone is never enough.
    const QDir dir(m_folder);
    for (const auto& entry : parseList(list)) {
        const QString& name = entry.first;
        if (m_names.contains(name) || !member.match(name).hasMatch())
            continue;
        FileIdentity now;
        if (plainFileIdentity(dir.filePath(name), &now) && now == entry.second)
            stale << name;
    }
    return stale;
}

QByteArray ResultFileSet::nextList(const QByteArray& list, const QStringList& stale) const
{
    std::map<QString, FileIdentity> entries;
    const QDir dir(m_folder);
    for (const auto& entry : parseList(list)) {
        FileIdentity now;
        if (!m_names.contains(entry.first) && !stale.contains(entry.first)
            && plainFileIdentity(dir.filePath(entry.first), &now) && now == entry.second)
            entries[entry.first] = entry.second;
    }
    // A rename keeps inode, size and time: the staged file is the placed one.
    for (const QString& name : m_names) {
        FileIdentity id;
        if (plainFileIdentity(QDir(m_staging).filePath(name), &id))
            entries[name] = id;
    }
    return listText(entries);
}

QStringList ResultFileSet::putInPlace(const QStringList& stale, bool withList)
{
    struct Step
    {
        QString name;
        bool kept;   // the old file of that name is in the backup folder
        bool removed;   // a stale member taken away, not replaced
    };
    std::vector<Step> done;
    QStringList failures;
    const QDir folder(m_folder);
    const QDir staging(m_staging);
    const QDir backup(m_backup);

    // Keeps the old file NAME aside; false (with a failure) when it cannot.
    auto keepOld = [&](const QString& name, bool* kept) {
        *kept = false;
        struct stat st;
        const QByteArray to = QFile::encodeName(folder.filePath(name));
        if (::lstat(to.constData(), &st) != 0)
            return true;   // nothing there yet
        if (S_ISDIR(st.st_mode)) {
            failures << tr("%1 未保存: %2").arg(name, tr("那里有一个同名的文件夹"));
            return false;
        }
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
            failures << tr("%1 未保存: %2").arg(name, tr("那里有一个同名的特殊文件"));
            return false;
        }
        int err = 0;
        if (!keepAside(to, QFile::encodeName(backup.filePath(name)), S_ISLNK(st.st_mode), &err)) {
            failures << tr("%1 未保存: %2").arg(name, tr("旧文件不能备份: %1").arg(systemText(err)));
            return false;
        }
        *kept = true;
        return true;
    };

    QStringList order = m_names;
    if (withList)
        order << kListName;   // the list last: it names only files in place
    for (const QString& name : order) {
        bool kept = false;
        if (!keepOld(name, &kept))
            break;
        const QByteArray from = QFile::encodeName(staging.filePath(name));
        const QByteArray to = QFile::encodeName(folder.filePath(name));
        // rename() replaces the old file (or a link of that name) at once.
        if (::rename(from.constData(), to.constData()) != 0) {
            const int err = errno;
            failures << tr("%1 未保存: %2").arg(name, systemText(err));
            if (kept)
                QFile::remove(backup.filePath(name));
            break;
        }
        done.push_back({name, kept, false});
    }
    if (failures.isEmpty()) {
        for (const QString& name : stale) {
            const QByteArray from = QFile::encodeName(folder.filePath(name));
            const QByteArray to = QFile::encodeName(backup.filePath(name));
            // unlink() semantics: a link of that name goes, never what it
            // points to (the list names plain files only).
            if (::rename(from.constData(), to.constData()) != 0) {
                const int err = errno;
                failures << tr("%1 是上一次保存的文件，未能删除: %2").arg(name, systemText(err));
                break;
            }
            done.push_back({name, true, true});
        }
    }
    if (failures.isEmpty()) {
        for (const Step& step : done) {
            if (step.name != kListName && !step.removed)
                m_placed << folder.filePath(step.name);
        }
        return failures;
    }

    // Every old file back where it was, the new ones gone.
    QStringList notBack;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        const QByteArray target = QFile::encodeName(folder.filePath(it->name));
        const QByteArray old = QFile::encodeName(backup.filePath(it->name));
        const bool ok = it->kept ? ::rename(old.constData(), target.constData()) == 0 : ::unlink(target.constData()) == 0;
        const int err = errno;
        if (!ok)
            notBack << QStringLiteral("%1 (%2)").arg(it->name, systemText(err));
    }
    if (notBack.isEmpty()) {
        if (!done.empty())
            failures << tr("之前的文件都已恢复原样");
        return failures;
    }
    // What could not be put back stays in a folder that no later save
    // clears, and the operator is told where.
    const QString kept = folder.filePath(kKeptStem + QFileInfo(m_backup).fileName().mid(kStem.size()));
    const bool moved = ::rename(QFile::encodeName(m_backup).constData(), QFile::encodeName(kept).constData()) == 0;
    for (const QString& line : notBack)
        failures << tr("%1 的旧文件未能恢复，它保存在 %2").arg(line, moved ? kept : m_backup);
    m_backup.clear();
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
        const QByteArray list = readList(m_folder);
        const QStringList stale = staleMembers(list);
        QString why;
        // A save without files changes nothing. Where something else than
        // a plain file stands at the list's name, it stays, and the set is
        // saved without a list (later saves then remove none of its files).
        struct stat st;
        const bool withList = ::lstat(QFile::encodeName(QDir(m_folder).filePath(kListName)).constData(), &st) != 0
                              || S_ISREG(st.st_mode);
        if (!withList)
            logBoth(LOG_ERROR, QStringLiteral("result set in %1: %2 is no plain file, not replaced").arg(m_folder, kListName));
        if (!m_names.isEmpty() || !stale.isEmpty()) {
            if (withList && !saveFileContents(QDir(m_staging).filePath(kListName), nextList(list, stale), &why))
                failures << tr("%1 未保存: %2").arg(kListName, why);
            else
                failures = putInPlace(stale, withList);
        }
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
    if (!m_backup.isEmpty())
        QDir(m_backup).removeRecursively();
    m_backup.clear();
}
