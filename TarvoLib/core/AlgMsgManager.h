#pragma once
// Message hub of the algorithm library. There is no accessor: a user tests
// AlgMsgManager::m_pInstance and, when it is null, creates the hub with new
// and no parent and stores it there. Destroying the hub clears the pointer.
#include <QObject>
#include <QString>

class AlgMsgManager : public QObject
{
    Q_OBJECT
public:
    explicit AlgMsgManager(QObject* parent = nullptr);
    ~AlgMsgManager() override;

    static AlgMsgManager* m_pInstance;

signals:
    // A progress or status text; model is the sender's measurement kind,
    // type 0 for ordinary messages.
    void normalMsg(int model, int type, QString szMsg);
    // Declared for listeners; nothing emits it.
    void modelMsg(int model, QString szMsg);
    // Fraction of the running analysis done, 0 to 1.
    void progress(double prg);
};
