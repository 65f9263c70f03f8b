#pragma once
// Base of every result-page object: QML hands it the chart profile, the
// measurement setting and the analyser, then the output record. Writing the
// record runs the page's dealData and then announces resultChanged, so by the
// time a page refreshes, everything dealData emitted has been delivered. The
// base never owns or frees any of the four objects; a record freed by its
// owner leaves the page without one.
#include <QObject>

class ResultBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* result READ result WRITE setResult NOTIFY resultChanged)
    Q_PROPERTY(QObject* profile READ profile WRITE setprofile NOTIFY profileChanged)
    Q_PROPERTY(QObject* setting READ setting WRITE setSetting NOTIFY settingChanged)
    Q_PROPERTY(QObject* patchAnalysier READ patchAnalysier WRITE setPatchAnalysier NOTIFY patchAnalysierChanged)

public:
    explicit ResultBase(QObject* parent = nullptr);
    ~ResultBase() override;

    QObject* result() const { return m_result; }
    QObject* profile() const { return m_profile; }
    QObject* setting() const { return m_setting; }
    QObject* patchAnalysier() const { return m_patchAnalysier; }

public slots:
    // Stores the record, runs dealData, then emits resultChanged.
    virtual void setResult(QObject* pObj);
    void setprofile(QObject* pProfile);
    void setSetting(QObject* pObj);
    void setPatchAnalysier(QObject* pVantor);
    // The page's work on the record (nothing in the base); it must cope with
    // a null record.
    virtual void dealData();

signals:
    void resultChanged();
    void profileChanged();
    void settingChanged();
    void patchAnalysierChanged();
    void dealDataFinished();

protected:
    QObject* m_result = nullptr;
    QMetaObject::Connection m_resultGone;  // clears m_result when its record goes
    QObject* m_profile = nullptr;
    QObject* m_setting = nullptr;
    QObject* m_patchAnalysier = nullptr;
};
