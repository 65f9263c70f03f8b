#pragma once
// Dead-pixel analysis behind the tester's window: scans one image of an
// all-black or all-white frame and lists its bright and dark defects.
#include "DefectScanResult.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QVector>

class Morvast : public QObject
{
    Q_OBJECT
public:
    explicit Morvast(QObject* parent = nullptr);

    // Both scans return false (and keep empty lists) when the image could not
    // be read; qmlGetErrorText then says why.
    Q_INVOKABLE bool qmlBlackDeadPixelAnalysis(const QString& path, uchar brightDotDefects = 60, uchar darkDotDefects = 250);
    Q_INVOKABLE bool qmlWhiteDeadPixelAnalysis(const QString& path, uchar brightDotDefects = 250, uchar darkDotDefects = 60);
    // The numbers of defects found; the lists keep the first
    // kMaxListedDefects of each in scan order (row by row, left to right).
    Q_INVOKABLE int qmlGetBrightNumber() const;
    Q_INVOKABLE int qmlGetDarkNumber() const;
    Q_INVOKABLE QPoint qmlGetBrightPoint(int index) const;
    Q_INVOKABLE QPoint qmlGetDarkPoint(int index) const;
    Q_INVOKABLE QString test() const;
    Q_INVOKABLE QString qmlGetLastFilePath() const;
    Q_INVOKABLE bool qmlSetLastFilePath(const QString& qstrLastFilePath);
    Q_INVOKABLE QString qmlGetErrorText() const;

    // Turns what the window passes (a "file:" URL, or a plain local path)
    // into a local file path; empty when it names no local file.
    static QString localPathFromUrl(const QString& path);

    // The scans themselves, on a local file path.
    static DefectScanResult scanBlackFrame(const QString& localPath, uchar brightDotDefects, uchar darkDotDefects);
    static DefectScanResult scanWhiteFrame(const QString& localPath, uchar brightDotDefects, uchar darkDotDefects);

    // Why the image file at LOCALPATH may not be decoded (missing, no
    // readable regular file, a header beyond the size limits, cut off, no
    // known image): empty when it passes, and BYTES then holds the file.
    // CHANNELS, when given, receives the header's channel count.
    static QString refusal(const QString& localPath, QByteArray* bytes, int* channels = nullptr);
    // The text that refuses a W x H picture of C channels for its size.
    static QString tooLargeText(const QString& localPath, int w, int h, int c);

    // Largest width and height the tester decodes.
    static constexpr int kMaxImageSide = 20000;
    // Positions kept of each list; the window lists as many.
    static constexpr int kMaxListedDefects = 10000;

private:
    enum FrameKind { BlackFrame, WhiteFrame };
    static DefectScanResult scan(const QString& localPath, FrameKind kind, uchar brightDotDefects, uchar darkDotDefects);
    bool analyse(const QString& path, FrameKind kind, uchar brightDotDefects, uchar darkDotDefects);

    QString m_imagePath;
    QVector<QPoint> m_brightPoints;
    QVector<QPoint> m_darkPoints;
    int m_brightCount = 0;
    int m_darkCount = 0;
    QString m_errorText;
};
