#pragma once
// Holder of one result file being written. The text goes to a temporary file
// that replaces the file of that name only when commitFile succeeds, so an
// earlier result file is never lost to a failed save. Line feeds of the text
// are written as CR LF; the file is UTF-8 without byte-order mark.
#include <QSaveFile>
#include <QString>

class ResultSaveBase
{
public:
    explicit ResultSaveBase(QString path);
    virtual ~ResultSaveBase();

    // Starts a new file at PATH: 0, or -17 when it cannot be opened.
    int openResultFile(QString path);
    // Appends TEXT: 0, or -17 when the file is not open or the write failed.
    int writeText(QString text);
    // Puts the finished file in place: 0, or -17 when any write or the final
    // rename failed. Without a commit the file is discarded.
    int commitFile();

    bool isOpen() const { return m_bOpen; }
    // Why the file could not be opened, written or put in place (the
    // system's text); empty while nothing failed.
    QString errorText() const { return m_error; }
    QString path() const { return m_path; }

protected:
    QSaveFile m_file;
    QString m_path;
    bool m_bOpen = false;
    bool m_bWriteFailed = false;
    QString m_error;
};
