#pragma once
// A small RFC 4180 reader for the tests: splits CSV text into rows of cells
// (quoted cells may hold commas, doubled quotes and line breaks). Lines end
// in CR LF or LF. Every line of a result file ends in ",", so each row read
// here ends with one empty cell.
#include <QString>
#include <QStringList>
#include <QVector>

namespace tarvotest {

inline QVector<QStringList> readCsv(const QString& text)
{
    QVector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        any = true;
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"') && cell.isEmpty()) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << cell;
            cell.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
        }
    }
    if (any) {
        row << cell;
        rows << row;
    }
    return rows;
}

} // namespace tarvotest
