#pragma once
// Lists the pictures of the folder "advertise" in the application folder for
// the start-up picture show.
#include <QObject>
#include <QString>
#include <QVariantList>

class Advertisement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList avertises READ advertiseFromLocal WRITE setAvertises NOTIFY avertisesChanged)

public:
    explicit Advertisement(QObject* parent = nullptr);


    // Rescans the folder and returns the picture paths, sorted by name
    // ignoring case.
    QVariantList advertiseFromLocal();

public slots:
    void setAvertises(QVariantList advertises);

signals:
    void avertisesChanged();

private:
    QVariantList avertises;
};
