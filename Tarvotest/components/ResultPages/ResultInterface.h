#pragma once
// The one door between an analysis and the result side. setResult checks the
// status of every record it receives (in the field where the kind keeps it)
// and either reports the status text or announces resultAnalysisOK;
// saveResult writes the last record through the writer of its kind.
#include <QObject>
#include <QPointer>
#include <QString>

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
    // What the operator reads about a failed run: the status text, and for
    // the automatic colour run the reasons it gives (the patches at fault).
    static QString failureText(const ObjectBase* record);

    // Writers: the summary file of a kind, and the sub-result files of the
    // composite kinds (file-name ending, e.g. "_SFR.csv").
    void setSummaryWriter(int kind, WriterFactory factory);
    void setSubResultWriter(int kind, const QString& ending, WriterFactory factory);

public slots:
    void setResult(QObject* pObj);
    void saveResult(QString szSavePath, bool bClose);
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
    void reportSaveFailure(const QString& why);

    QString m_imgPath;
    std::map<int, WriterFactory> m_summaryWriters;
    std::map<int, std::pair<QString, WriterFactory>> m_subWriters;
};
