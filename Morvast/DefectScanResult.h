#pragma once
// What one dead-pixel scan hands back.
#include <QPoint>
#include <QString>
#include <QVector>

struct DefectScanResult
{
    QString path;                  // local file path of the scanned image
    QVector<QPoint> brightPoints;  // the first bright defects, in scan order
    QVector<QPoint> darkPoints;    // the first dark defects, in scan order
    int brightCount = 0;           // bright defects found
    int darkCount = 0;             // dark defects found
    QString error;                 // why the image could not be scanned; empty on success
};
