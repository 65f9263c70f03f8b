/*
 * Adds two file paths to the base setting and exposes them as Qt properties, so that QML can bind
 * to them.
 */
#pragma once
// Intermediate kind of the chart settings that carry file paths.
#include "BaseSetting.h"

class MySetting : public BaseSetting
{
    Q_OBJECT
    Q_PROPERTY(QString densityPath READ getDensityPath WRITE setDensityPath NOTIFY densityPathChanged)
    Q_PROPERTY(QString stdcolorPath READ getStdcolorPath WRITE setStdcolorPath NOTIFY stdcolorPathChanged)

public:
    explicit MySetting(QObject* parent = nullptr);

    // Assigning this public member directly emits nothing; setDensityPath() is what tells bindings
    // about the change.
    QString densityPath;
    QString stdcolorPath;

    QString getDensityPath() const { return densityPath; }
    QString getStdcolorPath() const { return stdcolorPath; }

public slots:
    void setDensityPath(QString szDensityPath);
    void setStdcolorPath(QString szStdColorPath);

signals:
    void densityPathChanged();
    void stdcolorPathChanged();
};
