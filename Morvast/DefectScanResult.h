#pragma once
// What one dead-pixel scan hands back.
#include <QPoint>
#include <QString>
#include <QVector>

struct DefectScanResult
{
    QString path;                  // local file path of the scanned image
    QVector<QPoint> brightPoints;  // bright defects, in scan order
    QVector<QPoint> darkPoints;    // dark defects, in scan order
    QString error;                 // why the image could not be scanned; empty on success
};
