#pragma once
// Composers of the text blocks of every CSV result file: the header block,
// the Exif block and TABLE blocks. Every cell is followed by ","; a cell that
// holds a comma, a quote or a line break is quoted as RFC 4180 does (quotes
// doubled inside). Lines end in "\n" here; the file writer stores CR LF.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <opencv2/core.hpp>

#include <vector>

class ResultSaveInterface
{
public:
    int makeHeaderText(QString& out, QString imgPath, QString typeName);
    int makeExifText(QString& out, QString imgPath);
    int makeTableText(int n, QString& out, std::vector<QString> headers, std::vector<std::vector<float>> rows,
                      QString& title);
    int makeLabeledTableText(int n, QString& out, std::vector<QString> headers,
                             std::vector<std::vector<QString>> rows, QString& title);
    // year/month/day hour:minute:second without leading zeros (2024/3/5 9:7:2).
    static QString dateText(QDateTime dt);

    // A table cell: 1e-7 (the blank marker) gives " ", |v| < 1 four
    // decimals, otherwise two decimals.
    static QString numberCell(float v);
    // One table row as makeTableText writes it: every cell with its ",",
    // then ",\n".
    static QString tableRowText(const std::vector<float>& row);
    // TEXT as one CSV cell (quoted when it holds a comma, quote or line break).
    static QString csvCell(const QString& text);

    // The clock of the "Run date" line (the current local time unless set;
    // null restores it).
    static void setClock(QDateTime (*clock)());
    static QDateTime now();

private:
    QStringList m_unused;
};

// Chart-type name of a measurement kind (translated in the context QObject).
QString chartTypeName(int kind);
// The first N names of NAMES; empty for N < 1 or no names.
std::vector<QString> convertToStrVec(QString* names, int n);
// One vector per row of DATA (single-channel 32-bit float) holding its first
// COLS values; empty when the matrix is not of that type or is too narrow.
std::vector<std::vector<float>> convertToVec(cv::Mat& data, int cols);
