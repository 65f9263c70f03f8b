#pragma once
// The one way the program and its libraries replace a file on disk: the data
// go to a temporary file beside the target, every write and the final flush
// are checked (a full disk or a size limit shows up there), and only then is
// the temporary renamed over the target. On any failure the old file stays
// as it was and the caller gets false with a reason.
#include "UtilNamespace.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <functional>
#include <vector>

namespace cv { class Mat; }

class QSettings;

TARVO_UTIL_BEGIN

// Writes DATA to PATH through a temporary file and renames it into place.
// ERROR (when given) receives a readable reason on failure.
bool saveFileContents(const QString& path, const QByteArray& data, QString* error = nullptr);

// For writers that stream into an open QSaveFile (QTextStream and the like):
// flushes, checks the device for a failed write, then commits. A file with a
// failed write is discarded, never renamed over the old one.
bool commitSaveFile(QSaveFile& file, QString* error = nullptr);

// The same for a QTextStream writing into FILE. Qt's device swallows a short
// write (the stream only marks itself WriteFailed), so the stream's status
// is checked as well: use this overload whenever a stream did the writing.
bool commitSaveFile(QSaveFile& file, QTextStream& stream, QString* error = nullptr);

// The reason of a failed write on FILE: Qt's text, or the system's text of
// ERR (the errno right after the failed call) where Qt has none ("Unknown
// error" after a write that stopped part-way on a full disk).
QString writeReason(const QFileDevice& file, int err);

// Encodes IMG in the format its PATH suffix names (".png", ".jpg" ...) with
// OpenCV's PARAMS and saves it with saveFileContents.
bool saveImageFile(const QString& path, const cv::Mat& img, const std::vector<int>& params = {},
                   QString* error = nullptr);

// True when a file written at PATH lands inside FOLDER: the nearest part of
// PATH that exists, with every symbolic link on the way resolved, lies in
// FOLDER (resolved the same way). A link that leads out of FOLDER, or a
// folder on the way that is such a link, gives false with a reason.
bool pathStaysInside(const QString& folder, const QString& path, QString* error = nullptr);

// Removes what a killed save left beside PATH: the temporaries named like
// PATH followed by "." and six letters or digits (the shape of QSaveFile's
// temporaries). Runs after every commit, so the next save of a file clears
// what a kill -9 left of an earlier one. A tail of six small letters is
// kept: that is what an ordinary extension ("a.csv.backup") looks like.
void removeStaleTemporaries(const QString& path);

// Changes the INI file at PATH through QSettings without ever leaving a short
// file behind: EDIT works on a private copy (CODEC, when given, is its INI
// codec), the copy is read back and compared with what EDIT left, and only
// then are its bytes saved over PATH with saveFileContents. QSettings alone
// renames a short file over the old one when the disk is full.
bool saveIniSettings(const QString& path, const char* codec, const std::function<void(QSettings&)>& edit,
                     QString* error = nullptr);

TARVO_UTIL_END
