#include "SafeSave.h"

#include <QFileInfo>

TARVO_UTIL_BEGIN

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

bool commitSaveFile(QSaveFile& file, QString* error)
{
    const QString name = file.fileName();
    if (!file.isOpen()) {
        setError(error, QStringLiteral("%1 is not open for writing").arg(name));
        return false;
    }
    // Qt buffers writes: a write that fails for lack of space is only seen
    // here, and QSaveFile::commit() alone would still rename the short file.
    const bool flushed = file.flush();
    if (!flushed || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        file.commit(); // discards the temporary; the old file is untouched
        setError(error, QStringLiteral("Cannot write %1: %2").arg(name, why));
        return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("Cannot save %1: %2").arg(name, file.errorString()));
        return false;
    }
    return true;
}

bool commitSaveFile(QSaveFile& file, QTextStream& stream, QString* error)
{
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        const QString name = file.fileName();
        file.cancelWriting();
        file.commit();
        setError(error, QStringLiteral("Cannot write %1: the disk is full or the file is too large").arg(name));
        return false;
    }
    return commitSaveFile(file, error);
}

bool saveFileContents(const QString& path, const QByteArray& data, QString* error)
{
    if (path.isEmpty()) {
        setError(error, QStringLiteral("No file name to save to"));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Cannot open %1 for writing: %2").arg(path, file.errorString()));
        return false;
    }
    const qint64 written = file.write(data);
    if (written != data.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        file.commit();
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, why));
        return false;
    }
    return commitSaveFile(file, error);
}

TARVO_UTIL_END
