#pragma once
// File and folder service behind the save windows: prepares the result
// folder the operator typed, remembers the summary-file path (always ending
// in "_summary.csv") and the file-name prefix, and writes that file through a
// text stream. The file is written to a temporary beside it and renamed into
// place by closeFile, so an earlier file is never lost to a failed write. On
// its own it writes a list of variants as one comma-separated line and reads
// such a line back.
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QString>
#include <QTextStream>
#include <QVariantList>

class Profile;

class SaveResultVBB : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QString lastError READ lastError)

public:
    explicit SaveResultVBB(QObject* parent = nullptr);
    ~SaveResultVBB() override;

    QString path() const { return m_path; }
    QString prefixNm() const { return m_prefixNm; }
    // The folder that createFolder last had to make.
    QString createdFolder() const { return m_folder; }
    int lastResult() const { return m_lastResult; }
    // Why the last createFolder, savePicture or startWrite failed (the
    // folder or file and the system's reason); empty after a success.
    QString lastError() const { return m_lastError; }
    QVariantList varList() const { return m_varList; }

    // FOLDER with "\" as "/", cleaned (no "." or ".." elements) and with a
    // final "/"; the empty text unless it is an absolute path that names a
    // folder this program may write into, or one that could be made (with
    // its missing parents). lastError says why it was refused.
    Q_INVOKABLE QString createFolder(QString folder);
    // After a refused folder: tells the operator WHY and offers to choose
    // another folder (through the program's file chooser). The chosen
    // folder followed by "/Results/", or the empty text.
    Q_INVOKABLE QString offerOtherFolder(QString why, QString start);
    // Opens the file at path(), fills and writes the variant list and puts
    // the file in place: 0, or -1 when the file could not be opened or written.
    Q_INVOKABLE int startWrite(QObject* pResObj, Profile* profile);
    // Reads the file at path() into the variant list: 0 or -1.
    Q_INVOKABLE virtual int startRead();
    // Whether a file or folder of that name exists now.
    Q_INVOKABLE bool waitUntilFileExisted(QString path);
    // Waits, keeping the window responsive, until PATH exists or TIMEOUTMS
    // have passed: true when it appeared. A picture that never appears ends
    // the wait with false and a log line.
    Q_INVOKABLE bool waitForFile(QString path, int timeoutMs);
    // Asks the operator for a folder (through the program's file chooser):
    // its path, or the empty text when cancelled.
    Q_INVOKABLE QString chooseFolder(QString title, QString start);
    // Saves IMAGE (a grabbed picture) at PATH in the format its suffix names,
    // through a temporary renamed into place: the file appears only whole,
    // and a failed write keeps an earlier file. False (and a log line) when
    // it could not be encoded or written.
    Q_INVOKABLE bool savePicture(const QVariant& image, const QString& path);
    // Grabs ITEM (a result window's content) as the window shows it, on the
    // window's background, and saves it with savePicture. Does not wait for
    // a closed window. False with lastError on any failure.
    Q_INVOKABLE bool saveItemPicture(QObject* item, const QString& path);

public slots:
    void setVarList(QVariantList list);
    // The summary path: PATH followed by "_summary.csv".
    void setPath(QString path);
    void setPrefixNm(QString prefixNm);
    // Processes events for MSECOND milliseconds, at most 100 ms at a time.
    void delayFun(unsigned long mSecond);

signals:
    void pathChanged(QString pathFile);
    void fileSaveSuccess();

protected:
    // Hook between opening the file and writing the variant list.
    virtual void fillVarList(QObject* pResObj, Profile* profile);

    // Opens NAME for writing (mode 0, into a temporary) or reading (mode 1):
    // 0, or -1. A file still open from an earlier open is refused with a
    // message to the operator.
    int openFile(QString name, int mode);
    // Closes the file; a written file is put in place only when every write
    // succeeded: 0, or -1 when the file was not written (the old one stays).
    int closeFile();
    // Drops a file being written without touching the old one.
    void cancelFile();
    int writeVars(QVariantList list);
    int readVars(QVariantList& list);

    // Whether m_path may be written (the one check of result files' places);
    // sets lastError when not.
    bool pathAllowed(const QString& path);

    int m_lastResult = 0;
    QString m_lastError;
    QString m_prefixNm;
    QString m_folder;
    QString m_path;
    QTextStream m_stream;
    QSaveFile m_file;
    QFile m_readFile;
    int m_mode = -1;
    QVariantList m_varList;
    QString m_text;
};
