#pragma once
// The chart catalogue as the main window shows it: the translated names of
// the nine chart families, the sample pictures of the chosen family (read
// from Charts/<family> in the application folder), the application folder
// itself, and the start of the dead-pixel tester beside the program.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

class Chart : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList typeList READ getTypeList WRITE setTypeList NOTIFY typeListChanged)
    Q_PROPERTY(int type READ getType WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QVariantList charts READ getCharts WRITE setCharts NOTIFY chartsChanged)

public:
    explicit Chart(QObject* parent = nullptr);


    QVariantList getTypeList();
    // The name of family INDEX in the current language (empty out of range).
    Q_INVOKABLE QString familyName(int index) const;
    int getType() const { return m_type; }
    QVariantList getCharts() const { return m_charts; }

    // Starts the dead-pixel tester of the application folder, detached, with
    // the current language index as its one argument. PATH is only logged:
    // no other program is ever started from here. True when it started.
    Q_INVOKABLE bool startTarget(QString path);
    Q_INVOKABLE QString getRootPath() const;
    // The local path of a file URL (empty for a URL that is no local file).
    Q_INVOKABLE QString localPath(const QUrl& url) const;

    // The tester's file name in the application folder.
    static QString testerName();
    // The six picture suffixes a sample picture may have (letter case counts).
    static const QStringList& pictureSuffixes();
    // Paths of the sample pictures in FOLDER, sorted by name ignoring case.
    static QVariantList picturesIn(const QString& folder);

public slots:
    void setType(int nType);
    void setCharts(QVariantList charts);
    void setTypeList(QVariantList types);
    void openImgPathForAnalysis();

signals:
    void typeChanged(int nType);
    void chartsChanged();
    void typeListChanged();
    void openImgPath(QString szImgPath);

private:
    void loadCharts();

    int m_type = 0;
    QVariantList m_charts;
    QVariantList m_typeList;
};
