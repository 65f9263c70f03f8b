#pragma once
// Opens the user manual, a document beside the program, with the desktop's
// default application; says where the file is when nothing can open it.
#include <QObject>
#include <QString>

class HelpDoc : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString szHelpPath READ getSzHelpPath WRITE setSzHelpPath NOTIFY szHelpPathChanged)

public:
    explicit HelpDoc(QObject* parent = nullptr);

    // The manual's file name in the application folder.
    static QString manualName();

    QString getSzHelpPath() const { return szHelpPath; }

public slots:
    void setSzHelpPath(QString szHelp);
    // True when the desktop accepted the manual.
    bool openHelpDoc();

signals:
    void szHelpPathChanged();

private:
    QString szHelpPath;
};
