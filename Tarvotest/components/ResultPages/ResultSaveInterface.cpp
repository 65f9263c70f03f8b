/*
 * Turns names, numbers and image facts into the text blocks of a CSV result file. The block
 * composers clear their output string and build it from small line helpers, with csvCell quoting
 * text and numberCell formatting figures. They return the text through that string and write no
 * file themselves, so the caller must store one block before reusing the string for the next. The
 * clock is the one state shared between calls.
 */
#include "ResultSaveInterface.h"

#include "Logger.h"
#include "ObjectBase.h"
#include "ReadImg.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace {

// One clock for all instances; while it is null, now() asks the system. Setting it makes the run
// date predictable.
QDateTime (*s_clock)() = nullptr;

// numberCell compares with this exact float, so a value merely close to it is formatted as an
// ordinary figure.
const float kBlankMarker = 1e-7f;

void appendLine(QString& out, const QStringList& cells)
{
    for (const QString& c : cells)
        out += ResultSaveInterface::csvCell(c) + QLatin1Char(',');
    out += QLatin1Char('\n');
}

// BEGIN_1 tells the reader that a title line comes before the column names, BEGIN_0 that the names
// follow at once. The names line ends with an extra comma, as the data rows do.
void appendTableStart(QString& out, int n, const QString& title, const std::vector<QString>& headers)
{
    out += QStringLiteral("TABLE,%1,%2,\n").arg(n).arg(title.isEmpty() ? QStringLiteral("BEGIN_0")
                                                                         : QStringLiteral("BEGIN_1"));
    if (!title.isEmpty())
        out += ResultSaveInterface::csvCell(title) + QStringLiteral(",\n");
    for (const QString& h : headers)
        out += ResultSaveInterface::csvCell(h) + QLatin1Char(',');
    out += QStringLiteral(",\n");
}

void appendTableEnd(QString& out, int n)
{
    out += QStringLiteral(",\n");
    out += QStringLiteral("TABLE,%1,END,\n").arg(n);
}

} // namespace

void ResultSaveInterface::setClock(QDateTime (*clock)()) { s_clock = clock; }

QDateTime ResultSaveInterface::now() { return s_clock ? s_clock() : QDateTime::currentDateTime(); }

QString ResultSaveInterface::dateText(QDateTime dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second());
}

QString ResultSaveInterface::numberCell(float v)
{
    // A figure that was not computed is an empty cell.
    if (!std::isfinite(v))
        return QString();
    // The size picks the precision: 0.25 gives 0.2500, while 12.5 gives 12.50 and -1 gives -1.00.
    if (std::fabs(v) < 1.0f) {
        // The marker has to be caught before formatting, because four decimals would turn it into
        // 0.0000.
        if (v == kBlankMarker)
            return QStringLiteral(" ");
        return QString::number(double(v), 'f', 4);
    }
    return QString::number(double(v), 'f', 2);
}

QString ResultSaveInterface::csvCell(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer pair would be
    // doubled too: 5" chart becomes "5"" chart".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

int ResultSaveInterface::makeHeaderText(QString& out, QString imgPath, QString typeName)
{
    out.clear();
    const QString name = QFileInfo(imgPath).fileName();
    appendLine(out, {QStringLiteral("Tarvotest"), QStringLiteral("2.5.16"), typeName});
    appendLine(out, {QStringLiteral("File"), name});
    appendLine(out, {QStringLiteral("Run date"), dateText(now())});
    appendLine(out, {QStringLiteral("Full path name"), imgPath});
    appendLine(out, {QStringLiteral("File name"), name});
    out += QStringLiteral(",\n");
    return 0;
}

int ResultSaveInterface::makeExifText(QString& out, QString imgPath)
{
    out.clear();
    const QFileInfo info(imgPath);
    QSize size;
    if (info.isFile()) {
        // The reader can often take the size from the image header without decoding the pixels.
        // Only when it gives no valid size is the whole image loaded through readImgFromPath.
        size = QImageReader(imgPath).size();
        if (!size.isValid()) {
            QImage img;
            readImgFromPath(imgPath, img);
            size = img.size();
        }
    }
    // A missing or unreadable image does not stop the block; its size is given as 0x0.
    if (!size.isValid())
        size = QSize(0, 0);
    const qint64 bytes = info.isFile() ? info.size() : 0;
    const QDateTime modified = info.isFile() ? info.lastModified() : QDateTime();
    appendLine(out, {QStringLiteral("Exif data")});
    appendLine(out, {QStringLiteral("File name"), info.fileName()});
    // The size is in units of 1024 bytes with one decimal, so 1536 bytes give 1.5kB.
    appendLine(out, {QStringLiteral("File Size"), QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral("kB")});
    appendLine(out, {QStringLiteral("File Modification Date/Time"), dateText(modified)});
    appendLine(out, {QStringLiteral("Image Size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    out += QStringLiteral(",\n");
    return 0;
}

// With n = 0, no title, the headers A and B and one row 1, 0.5, the lines are: TABLE,0,BEGIN_0,
// then A,B,, then 1.00,0.5000,, then a lone comma, then TABLE,0,END, as the closing line. The row
// widths are not checked against the headers.
int ResultSaveInterface::makeTableText(int n, QString& out, std::vector<QString> headers,
                                       std::vector<std::vector<float>> rows, QString& title)
{
    out.clear();
    appendTableStart(out, n, title, headers);
    for (const auto& row : rows)
        out += tableRowText(row);
    appendTableEnd(out, n);
    return 0;
}

QString ResultSaveInterface::tableRowText(const std::vector<float>& row)
{
    QString out;
    for (float v : row)
        out += numberCell(v) + QLatin1Char(',');
    out += QStringLiteral(",\n");
    return out;
}

// Differs from makeTableText in taking text cells, which may mix labels and figures.
int ResultSaveInterface::makeLabeledTableText(int n, QString& out, std::vector<QString> headers,
                                              std::vector<std::vector<QString>> rows, QString& title)
{
    out.clear();
    appendTableStart(out, n, title, headers);
    for (const auto& row : rows) {
        for (const QString& cell : row) {
            bool ok = false;
            // Any cell that parses as a number is reformatted, even one meant as a label: "12"
            // becomes 12.00. Other text keeps its spaces and goes through csvCell.
            const float v = cell.trimmed().toFloat(&ok);
            out += (ok ? numberCell(v) : csvCell(cell)) + QLatin1Char(',');
        }
        out += QStringLiteral(",\n");
    }
    appendTableEnd(out, n);
    return 0;
}

// The literals are the lookup keys of the translations, so changing one loses its translated text
// until the translation files follow.
QString chartTypeName(int kind)
{
    switch (kind) {
    case METHOD_TVLINE: return QCoreApplication::translate("QObject", "Tvline");
    case METHOD_MTF: return QCoreApplication::translate("QObject", "Edge(SFR)");
    case METHOD_DR: return QCoreApplication::translate("QObject", "Dynamic Range");
    case METHOD_COLOR24: return QCoreApplication::translate("QObject", "24 Color");
    case METHOD_GRAYCHART: return QCoreApplication::translate("QObject", "Gray Chart");
    case METHOD_SIEMENS: return QCoreApplication::translate("QObject", "Siemens Star");
    case METHOD_ESFR: return QCoreApplication::translate("QObject", "ESFR");
    case METHOD_SFRPLUS: return QCoreApplication::translate("QObject", "SFRplus");
    case METHOD_DOTPATTERN: return QCoreApplication::translate("QObject", "Dot pattern");
    default: return QCoreApplication::translate("QObject", "unkown");
    }
}

std::vector<QString> convertToStrVec(QString* names, int n)
{
    std::vector<QString> out;
    if (!names || n < 1)
        return out;
    for (int i = 0; i < n; ++i)
        out.push_back(names[i]);
    return out;
}

// An unsuitable matrix gives the same empty result as one without data; only the log tells them
// apart from a filled one.
std::vector<std::vector<float>> convertToVec(cv::Mat& data, int cols)
{
    std::vector<std::vector<float>> out;
    Logger::instance()->logToConsole(LOG_DEBUG, "matrix size: (%d * %d)", data.rows, data.cols);
    if (data.empty() || data.type() != CV_32FC1 || data.cols < cols) {
        Logger::instance()->logToConsole(LOG_ERROR, "table matrix is not a float matrix of %d columns", cols);
        return out;
    }
    for (int r = 0; r < data.rows; ++r) {
        std::vector<float> row;
        // The pointer is fetched anew for each row because the rows of a matrix need not lie next
        // to each other in memory.
        const float* p = data.ptr<float>(r);
        for (int c = 0; c < cols; ++c)
            row.push_back(p[c]);
        out.push_back(row);
    }
    return out;
}
