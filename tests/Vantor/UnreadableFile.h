#pragma once
// A regular file that exists and cannot be opened for reading, for tests of
// the read-failure paths.
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

// A file in DIR without permissions, or for root (whom permissions do not
// bind) a write-only kernel setting. Empty when neither is at hand.
inline QString unreadableFile(const QTemporaryDir& dir)
{
    if (geteuid() != 0) {
        const QString path = dir.filePath(QStringLiteral("locked.txt"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write("1\n2\n");
        f.close();
        f.setPermissions(QFileDevice::Permissions());
        return path;
    }
    const QString path = QStringLiteral("/proc/sys/vm/compact_memory");
    QFile f(path);
    if (!QFileInfo(path).isFile() || f.open(QIODevice::ReadOnly))
        return QString();
    return path;
}
