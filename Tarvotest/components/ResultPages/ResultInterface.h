#pragma once
// The one door between an analysis and the result side. setResult checks the
// status of every record it receives (in the field where the kind keeps it)
// and either reports the status text or announces resultAnalysisOK;
// saveResult writes the last record through the writer of its kind.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "ResultFileSet.h"

#include <functional>
#include <map>

class ObjectBase;
class ResultSaveBase2;

class ResultInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* result READ result WRITE setResult NOTIFY resultChanged)

public:
    // Creates the writer of one file: (file path, interface, record).
    using WriterFactory = std::function<ResultSaveBase2*(const QString&, ResultInterface*, ObjectBase*)>;

    explicit ResultInterface(QObject* parent = nullptr);
    ~ResultInterface() override;

    // The record of the last setResult; null once its owner deleted it.
    QPointer<QObject> m_result;

    QObject* result() const;
    QString imgPath() const { return m_imgPath; }

    // The status of a record's run: the kind's own status word (TV lines,
    // colour chart, distortion) or m_nResult; the first non-zero of both.
    static int statusOf(const ObjectBase* record);
    // What the operator reads about a failed run: the status text, then on
    // a line of its own the reason the run gave (runReason).
    static QString failureText(const ObjectBase* record);

    // Writers: the summary file of a kind, and the sub-result files of the
    // composite kinds (file-name ending, e.g. "_SFR.csv"). Each kind's own
    // writer is set at construction; these replace it.
    void setSummaryWriter(int kind, WriterFactory factory);
    void setSubResultWriter(int kind, const QString& ending, WriterFactory factory);

    // The steps of a save, for pages that add files of their own (the
    // capture page's report): beginSave opens a set in FOLDER (the empty
    // text, or why not); stagedPath is where the file NAME of the set is
    // written; writeResultFiles writes the files of the last record under
    // PREFIX; savePicture grabs a result window's content (a Qt Quick item
    // or window) into NAME; noteFailure records a file that failed;
    // finishSave puts the whole set in place, or nothing when anything
    // failed, and answers the lines naming each failed file and why.
    Q_INVOKABLE QString beginSave(QString folder);
    Q_INVOKABLE QString stagedPath(QString name);
    Q_INVOKABLE bool writeResultFiles(QString prefix);
    Q_INVOKABLE bool savePicture(QObject* item, QString name);
    Q_INVOKABLE void noteFailure(QString name, QString why);
    Q_INVOKABLE QStringList finishSave();
    // The full paths of the files the last finished save put in place.
    Q_INVOKABLE QStringList lastSavedFiles() const { return m_set.placed(); }
    // The files the last finished save left out on purpose (pictures of
    // result windows closed before it), one line each with the reason.
    Q_INVOKABLE QStringList lastLeftOut() const { return m_set.leftOut(); }

public slots:
    void setResult(QObject* pObj);
    // SZSAVEPATH: folder, "/" and prefix. A path with a ".." element or a
    // control character is refused.
    void saveResult(QString szSavePath, bool bClose);
    // Saves the last record's files and the pictures of PICTURES (a list of
    // [item, file name] pairs, the item a result window's content) into
    // FOLDER under PREFIX, as one set: saveResultFinished only when every
    // file was written, otherwise saveResultFailed with the files that
    // failed and why, and the earlier files stay as they were.
    void saveResultSet(QString folder, QString prefix, bool bClose, QVariantList pictures = QVariantList());
    void saveResultNew(QString szSavePath, QString qstrImgPath, bool bClose);
    void setImgPath(QString szPath);

signals:
    void resultChanged();
    void resultAnalysisOK(QObject* pObj);
    void srcImgObjChanged();
    void roiImgObjChanged();
    void saveResultFinished(bool bClose);
    // A save that was refused or failed, with the text the operator was shown.
    void saveResultFailed(QString text);

private:
    // Writes one sub-result file: 0 when written or when its kind has no
    // file, negative when its file could not be written.
    int saveSubResult(const QString& path, ObjectBase* sub);
    // Writes one file of the open set through a writer of FACTORY.
    bool writeOne(const QString& name, const WriterFactory& factory, ObjectBase* record);
    // Logs WHY and tells the operator TEXT (once), then saveResultFailed.
    void reportSaveFailure(const QString& why, const QString& text = QString());

    QString m_imgPath;
    std::map<int, WriterFactory> m_summaryWriters;
    std::map<int, std::pair<QString, WriterFactory>> m_subWriters;
    ResultFileSet m_set;
};
