#pragma once
// Carries a progress value and a message to the progress dialog of a page.
// A page creates one and registers it with setBacker; notify() then reaches
// the registered instance.
#include <QObject>
#include <QString>

class ProgressShow : public QObject
{
    Q_OBJECT

public:
    explicit ProgressShow(QObject* parent = nullptr);
    ~ProgressShow() override;

    // The instance notify() emits on; the last registration wins.
    static void setBacker(ProgressShow* backer);
    static void notify(float progress, QString msg);

    static float lastProgress();
    static QString lastMessage();

signals:
    void progressNotify(float progress, QString szMsg);
};
