#pragma once
// The one check before a file that the operator chose (or that lies where the
// operator can put anything) is read: a density or colour text, a CSV table,
// a settings or ROI file, a photograph. Only a regular file, after following
// links, of a bounded size is read; a directory, a FIFO, a device (a link to
// /dev/zero) or an oversized file is refused before it is opened, so no
// reader blocks on it or reads without end.
#include "UtilNamespace.h"

#include <QByteArray>
#include <QString>

TARVO_UTIL_BEGIN

// Largest text file (density, colour, CSV, settings, ROI, report) a reader takes.
const qint64 kMaxTextFileBytes = 16 * 1024 * 1024;

// True when PATH names a regular file of at most MAXBYTES bytes. WHY (when
// given) receives the reason of a refusal, for the log.
bool checkUserFile(const QString& path, qint64 maxBytes, QString* why = nullptr);

// What a path the operator chose is, when it is not a regular readable file
// of bounded size. Found from the file's type before anything opens it, so a
// FIFO or a device is named without a wait.
enum class UserFileRefusal {
    None,         // a regular file within the limit that can be opened for reading
    NoName,       // an empty path
    Missing,      // nothing there (a dangling link included)
    Folder,
    Pipe,         // a FIFO
    Device,       // a character or block device
    Socket,
    NotRegular,   // any other kind of special file
    TooLarge,
    Unreadable,   // a regular file that cannot be opened for reading
};

// Why PATH would be refused, or None.
UserFileRefusal userFileRefusal(const QString& path, qint64 maxBytes);
// The operator's message for REFUSAL of PATH in the current language: the
// path and what it is ("... is a folder, not a file"); empty for None.
QString userFileRefusalText(const QString& path, UserFileRefusal refusal, qint64 maxBytes = kMaxTextFileBytes);
// Both at once: the message, empty when PATH may be read.
QString userFileProblem(const QString& path, qint64 maxBytes);

// Reads the whole file at PATH after checkUserFile. The file is opened
// without waiting for a writer and checked again once open (it may have been
// replaced in between), and never more than MAXBYTES bytes are read. False,
// with WHY, when refused or unreadable.
bool readUserFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* why = nullptr);

TARVO_UTIL_END
