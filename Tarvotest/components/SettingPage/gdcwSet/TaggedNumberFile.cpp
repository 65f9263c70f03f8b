/*
 * Loads a table of numbers from a text file in one forward pass: the header gives the size, a tag
 * opens the data, and each line from there on is cut into pieces and converted. The pass stops at
 * the first line it cannot accept. The static helpers keep no state, so they also work without a
 * read. The count of values is not compared with rows x cols here; a caller that needs a full
 * table must do that itself.
 */
#include "TaggedNumberFile.h"
#include "LogBoth.h"
#include "Logger.h"
#include "UserFile.h"

#include "StatusCodes.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTextCodec>

#include <cmath>
#include <limits>

namespace {

// The whole number after WORD on LINE (the first run of digits), or -1 when
// WORD is not on the line; 0 when no digits follow it.
int sizeAfter(const QString& line, const QString& word)
{
    const int at = line.indexOf(word);
    if (at < 0)
        return -1;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch m = digits.match(line, at + word.size());
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const int n = m.captured(0).toInt(&ok);
    // Digits that overflow an int give 0, so read() refuses them just as it refuses a missing
    // size.
    return ok ? n : 0;
}

} // namespace

QString TaggedNumberFile::lineError(const QString& path, int line, const QString& what)
{
    return tr("%1, line %2: %3").arg(path).arg(line).arg(what);
}

bool TaggedNumberFile::parseNumber(const QString& text, float* value)
{
    bool ok = false;
    const double d = QLocale::c().toDouble(text, &ok);
    // The range is tested while the value is still a double, because narrowing one beyond the
    // float range is undefined. The finite test turns away "inf" and "nan".
    if (!ok || !std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        return false;
    *value = float(d);
    return true;
}

QStringList TaggedNumberFile::numberTexts(const QString& line)
{
    // A run of separators counts as one and empty ends are dropped: "1;;2, 3;" gives "1", "2",
    // "3".
    static const QRegularExpression seps(QStringLiteral("[;,\\s]+"));
    return line.split(seps, Qt::SkipEmptyParts);
}

bool TaggedNumberFile::hasNonText(const QString& line)
{
    // The UTF-8 decoder puts the replacement character where bytes were invalid, so finding one
    // here means the file held something other than text.
    for (const QChar ch : line)
        if (ch == QChar::ReplacementCharacter || (ch.category() == QChar::Other_Control && ch != QLatin1Char('\t')))
            return true;
    return false;
}

QString TaggedNumberFile::nonTextReason()
{
    return tr("the line holds bytes that are no text.");
}

QString TaggedNumberFile::noNumberReason(const QString& text)
{
    return tr("\"%1\" is no number.").arg(text);
}

QString TaggedNumberFile::emptyFileReason(const QString& path)
{
    return tr("%1: the file is empty.").arg(path);
}

int TaggedNumberFile::read(const QString& path, const QStringList& tags, QString* error)
{
    *this = TaggedNumberFile();
    QByteArray bytes;
    QString why;
    if (!readUserFile(path, kMaxTextFileBytes, &bytes, &why)) {
        logBoth(LOG_ERROR, why);
        if (error) {
            // What the path is (a folder, a FIFO, a device, missing ...),
            // unless it changed between the read and this look.
            *error = userFileProblem(path, kMaxTextFileBytes);
            if (error->isEmpty())
                *error = tr("%1: the file cannot be opened.").arg(path);
        }
        return TARVO_ERROR_DENSITY_FILE_MISSING;
    }

    auto refuse = [&](int line, const QString& what) {
        if (error)
            *error = line > 0 ? lineError(path, line, what) : tr("%1: %2").arg(path, what);
        values.clear();
        lineOfValue.clear();
        tagOfValue.clear();
        return TARVO_ERROR_INVALID_PARAM;
    };

    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A newline at the end of the file adds one empty piece, so "a\nb\n" counts as 3 lines.
    lineCount = lines.size();
    if (bytes.trimmed().isEmpty()) {
        if (error)
            *error = emptyFileReason(path);
        return TARVO_ERROR_INVALID_PARAM;
    }

    bool inData = false;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i].toLower();
        // The carriage return of a Windows line end has to go before hasNonText(), which would
        // refuse it as a control character.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (hasNonText(line))
            return refuse(lineNo, nonTextReason());
        if (rows == 0 || cols == 0) {
            // The two sizes may stand on different lines: -1 leaves what an earlier line gave,
            // while 0 refuses the file at once.
            const int r = sizeAfter(line, QStringLiteral("rows:"));
            const int c = sizeAfter(line, QStringLiteral("cols:"));
            if (r >= 0)
                rows = r;
            if (c >= 0)
                cols = c;
            if ((r == 0) || (c == 0))
                return refuse(lineNo, tr("the header names a size of 0 or no size."));
            // The line that completes the header is not searched for a tag; the data can start on
            // the next line at the earliest.
            continue;
        }
        int from = 0;
        if (!inData) {
            // The first tag in list order wins, not the leftmost on the line. Text before the tag
            // is dropped, and numbers after it are read below.
            for (int t = 0; t < tags.size(); ++t) {
                const int at = line.indexOf(tags[t]);
                if (at >= 0) {
                    inData = true;
                    tag = t;
                    from = at + tags[t].size();
                    break;
                }
            }
            if (!inData)
                continue;
        } else {
            // A second tag switches the order for the lines that follow.
            for (int t = 0; t < tags.size(); ++t) {
                const int at = line.indexOf(tags[t]);
                if (at >= 0) {
                    // This overwrites the member, so after reading it holds the last tag met;
                    // tagOfValue keeps the one that applied to each value.
                    tag = t;
                    from = at + tags[t].size();
                    break;
                }
            }
        }
        int onLine = 0;
        for (const QString& piece : numberTexts(line.mid(from))) {
            float v = 0.0f;
            if (!parseNumber(piece, &v))
                return refuse(lineNo, noNumberReason(piece));
            values.push_back(v);
            lineOfValue.push_back(lineNo);
            tagOfValue.push_back(tag);
            ++onLine;
        }
        // Blank lines within the data are recorded too, with a count of 0, which keeps
        // valuesPerLine and dataLines in step.
        valuesPerLine.push_back(onLine);
        dataLines.push_back(lineNo);
    }
    if (rows == 0 || cols == 0)
        return refuse(0, tr("the header with \"rows:\" and \"cols:\" is missing."));
    if (!inData)
        return refuse(0, tr("the data tag (%1) is missing.").arg(tags.join(QStringLiteral(" / "))));
    return 0;
}
