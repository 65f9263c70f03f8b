#pragma once
// The three angles of a field-of-view record as degree texts for its result
// window: diagonal, horizontal, vertical.
#include <QObject>
#include <QString>

class FovResultCls : public QObject
{
    Q_OBJECT
public:
    explicit FovResultCls(QObject* parent = nullptr);

    // ANGLE (radians) in degrees with one decimal.
    static QString degreeText(float angle);

signals:
    void resultReady(QString dirDiag, QString dirHor, QString dirVer);
    // A failed or missing record: TEXT says why; no angles are sent.
    void resultFailed(QString text);

public slots:
    void setResult(QObject* pObj);
};
