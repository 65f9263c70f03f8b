#pragma once
// Reader of the settings' text tables (density and reference-colour files):
// a header naming "rows:" and "cols:", a tag line such as "data(density):",
// then numbers. Words are matched without regard to case. A number is a C
// locale decimal with an optional sign, point and exponent ("-0.3", ".5",
// "1e-3"); numbers are separated by ";", "," and blanks, which may repeat.
// Numbers may follow the tag on its own line. Lines between the header and
// the tag are passed over.
//
// The reader refuses a file rather than guess: no header, a size of 0, no
// tag, a piece of text in the data that is no number (binary bytes
// included), or a value beyond the float range; each refusal names the file
// and the line.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

class TaggedNumberFile
{
    Q_DECLARE_TR_FUNCTIONS(TaggedNumberFile)

public:
    int rows = 0;               // from the header
    int cols = 0;               // from the header
    int tag = -1;               // index in the accepted tags of the tag that started the data
    QVector<float> values;      // data values in file order
    QVector<int> lineOfValue;   // 1-based line of each value
    QVector<int> tagOfValue;    // tag in force for each value
    QVector<int> valuesPerLine; // count of values on each data line (tag line first)
    QVector<int> dataLines;     // 1-based number of each data line
    int lineCount = 0;          // lines in the file

    // Reads PATH, accepting any of TAGS (lower case, e.g. "data(bgr):").
    // Returns 0, TARVO_ERROR_DENSITY_FILE_MISSING when the file cannot be
    // opened, or TARVO_ERROR_INVALID_PARAM for a malformed file; *ERROR then
    // says what and where.
    int read(const QString& path, const QStringList& tags, QString* error);

    // "<path>, line <n>: <what>" for messages about one line of PATH.
    static QString lineError(const QString& path, int line, const QString& what);
    // Reads one number of the rules above from TEXT; false when it is none.
    static bool parseNumber(const QString& text, float* value);
    // Splits LINE into its number texts (separators ";", "," and blanks).
    static QStringList numberTexts(const QString& line);
    // True when LINE holds bytes that were no UTF-8 text or control
    // characters other than the tab.
    static bool hasNonText(const QString& line);
    // The reasons shared by the settings' file readers.
    static QString nonTextReason();
    static QString noNumberReason(const QString& text);
    static QString emptyFileReason(const QString& path);
};
