/*
 * Saves data so that a target is replaced only by a complete file. Images are encoded in memory
 * and INI edits are made on a scratch copy; both then hand finished bytes to saveFileContents,
 * which writes them to a QSaveFile and passes it to commitSaveFile for the flush, the error check
 * and the rename. Callers that stream text enter at the commit step instead. A failed step returns
 * false and puts its reason into the optional error string.
 */
#include "SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <opencv2/imgcodecs.hpp>

TARVO_UTIL_BEGIN

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}


// A settings value as text, lists included, for comparing a read-back copy.
QString settingText(const QVariant& v)
{
    // Joining keeps lists of several entries apart, since QVariant::toString() gives an empty
    // string for them. Text also evens out types: a number 5 set by the edit equals the "5" an INI
    // file gives back.
    return v.type() == QVariant::StringList ? v.toStringList().join(QLatin1Char('\n')) : v.toString();
}

} // namespace

QString writeReason(const QFileDevice& file, int err)
{
    // Qt reports a write that stopped part-way (a full disk, a size limit)
    // without an error of its own.
    if (file.error() != QFileDevice::NoError && file.errorString() != QLatin1String("Unknown error"))
        return file.errorString();
    // ERR has to be copied from errno straight after the failed call, because later calls may
    // change it. Zero means the system gave no reason, so Qt's text is used after all.
    return err != 0 ? QString::fromLocal8Bit(std::strerror(err)) : file.errorString();
}

void removeStaleTemporaries(const QString& path)
{
    const QFileInfo target(path);
    const QString stem = target.fileName() + QLatin1Char('.');
    // A path ending in a slash has no file name; the stem would be a lone "." and seven-character
    // hidden files such as ".Xk3f9Q" would match.
    if (target.fileName().isEmpty())
        return;
    QDir dir = target.absoluteDir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        // For "a.csv" the stem "a.csv." has 6 characters, so only names of 12 go on:
        // "a.csv.Xk3f9Q" is removed, "a.csv.backup" is kept for its small letters, and "a.csv.old"
        // is too short.
        if (name.size() != stem.size() + 6 || !name.startsWith(stem))
            continue;
        bool temporaryShape = true;
        bool allLower = true;
        for (int i = stem.size(); i < name.size(); ++i) {
            const ushort c = name.at(i).unicode();
            const bool lower = c >= 'a' && c <= 'z';
            const bool other = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            temporaryShape = temporaryShape && (lower || other);
            allLower = allLower && lower;
        }
        if (temporaryShape && !allLower)
            QFile::remove(dir.filePath(name));
    }
}

bool commitSaveFile(QSaveFile& file, QString* error)
{
    const QString name = file.fileName();
    // The destructor sweeps on every return path, after commit() has renamed or discarded this
    // save's own temporary.
    struct Sweep {
        QString path;
        ~Sweep() { removeStaleTemporaries(path); }
    } sweep{name};
    if (!file.isOpen()) {
        setError(error, QStringLiteral("%1 is not open for writing").arg(name));
        return false;
    }
    // Qt buffers writes: a write that fails for lack of space is only seen
    // here, and QSaveFile::commit() alone would still rename the short file.
    errno = 0;
    const bool flushed = file.flush();
    const int err = errno;
    // A flush can succeed although an earlier write on the same file failed, so the stored error
    // counts too.
    if (!flushed || file.error() != QFileDevice::NoError) {
        // The reason is read first because cancelWriting() sets an error of its own.
        const QString why = writeReason(file, err);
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
    // Text may still sit in the stream's own buffer, so it must reach the file before the file is
    // flushed and committed. Committing first would leave the tail out.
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
    errno = 0;
    const qint64 written = file.write(data);
    const int err = errno;
    // Catches both -1 and a short count. Empty data writes 0 of 0 bytes and goes on, giving an
    // empty file.
    if (written != data.size()) {
        const QString why = writeReason(file, err);
        file.cancelWriting();
        file.commit();
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, why));
        return false;
    }
    return commitSaveFile(file, error);
}

bool saveImageFile(const QString& path, const cv::Mat& img, const std::vector<int>& params, QString* error)
{
    const QString suffix = QFileInfo(path).suffix();
    if (img.empty() || suffix.isEmpty()) {
        setError(error, QStringLiteral("No picture or no format to save %1").arg(path));
        return false;
    }
    std::vector<uchar> bytes;
    try {
        // The suffix alone picks the encoder, and one OpenCV doesn't know makes imencode throw.
        // Encoding happens before the target is opened, so a failure here can't touch the old
        // file.
        if (!cv::imencode(QStringLiteral(".%1").arg(suffix).toStdString(), img, bytes, params))
            bytes.clear();
    } catch (const cv::Exception& e) {
        bytes.clear();
        setError(error, QStringLiteral("Cannot encode %1: %2").arg(path, QString::fromUtf8(e.what())));
        return false;
    }
    if (bytes.empty()) {
        setError(error, QStringLiteral("Cannot encode %1").arg(path));
        return false;
    }
    return saveFileContents(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), error);
}

bool pathStaysInside(const QString& folder, const QString& path, QString* error)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty()) {
        setError(error, QStringLiteral("Folder %1 does not exist").arg(folder));
        return false;
    }
    // Walk up to the nearest part that exists; what lies below it is made
    // later, as plain folders and files, and cannot lead anywhere else.
    QString probe = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QFileInfo info(probe);
    // A dangling link does not "exist", so isSymLink() stops the walk on it. Otherwise its parent
    // would be judged in its place and the link would pass unnoticed.
    while (!info.exists() && !info.isSymLink()) {
        const QString up = info.path();
        // The file system's root is its own parent; without this the loop would not end.
        if (up == probe)
            break;
        probe = up;
        info = QFileInfo(probe);
    }
    const QString real = info.canonicalFilePath(); // empty for a dangling link
    // The added slash keeps "/data2/x" from passing as part of "/data". With folder "/data", a
    // path "/data/new/x.csv" whose "new" is not there yet walks up to "/data" itself, which is
    // accepted.
    if (real.isEmpty() || (real != root && !real.startsWith(root + QLatin1Char('/')))) {
        setError(error, QStringLiteral("%1 leads out of %2").arg(path, folder));
        return false;
    }
    return true;
}

bool saveIniSettings(const QString& path, const char* codec, const std::function<void(QSettings&)>& edit,
                     QString* error)
{
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        setError(error, QStringLiteral("Cannot save %1: no room for a working copy").arg(path));
        return false;
    }
    const QString copy = scratch.filePath(QStringLiteral("copy.ini"));
    QFile old(path);
    // An existing file seeds the copy, so keys that EDIT leaves alone survive. With no file yet,
    // EDIT starts from empty settings.
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("Cannot read %1: %2").arg(path, old.errorString()));
            return false;
        }
        if (!saveFileContents(copy, old.readAll(), error))
            return false;
    }
    QStringList keys;
    QStringList values;
    {
        QSettings settings(copy, QSettings::IniFormat);
        if (codec)
            settings.setIniCodec(codec);
        edit(settings);
        // Pending changes are written out here, so that status() reports on the write and the
        // bytes read below include the edit.
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            setError(error, QStringLiteral("Cannot write %1").arg(path));
            return false;
        }
        keys = settings.allKeys();
        for (const QString& key : keys)
            values << settingText(settings.value(key));
    }
    // Read the copy back under another name (QSettings would answer from its
    // cache for the same one): a write that came out short loses keys.
    QFile written(copy);
    const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    const QString checkPath = scratch.filePath(QStringLiteral("check.ini"));
    // No error string is passed: a failure only clears the flag, and the shared message further
    // down reports it.
    bool same = saveFileContents(checkPath, bytes);
    QSettings check(checkPath, QSettings::IniFormat);
    if (codec)
        check.setIniCodec(codec);
    // The number of keys is compared first, then each value by its index in the two parallel
    // lists. A missing or an extra key fails here.
    same = same && check.status() == QSettings::NoError && check.allKeys().size() == keys.size();
    for (int i = 0; same && i < keys.size(); ++i)
        same = settingText(check.value(keys[i])) == values[i];
    if (!same) {
        setError(error, QStringLiteral("Cannot write %1: the disk is full or the file is too large").arg(path));
        return false;
    }
    // The very bytes that were checked are saved, not a fresh read of the copy. The scratch folder
    // goes with its QTemporaryDir on return.
    return saveFileContents(path, bytes, error);
}

TARVO_UTIL_END
