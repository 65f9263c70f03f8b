#pragma once
// Writer of the colour text file: "rows:R        cols:C", "data(BGR):",
// then one line per row of cells written "B,G,R;" (%g, 6 digits). All
// static; never instantiated.
#include <QObject>
#include <QString>
#include <opencv2/core/types_c.h>

class OutputStdColor : public QObject
{
    Q_OBJECT

public:
    static CvScalar** s_pColor;   // the table to write; cleared after writing
    static bool s_bCustom;        // the last write used the page's layout
    static int s_iCustomCols;     // columns of the layout the page shows
    static int s_iCustomRows;     // rows of that layout
    static int m_stdCols;         // columns of s_pColor
    static int m_stdRows;         // rows of s_pColor

    // For a ".txt" path: writes s_pColor in its own size when that equals the
    // page's layout, else laid out in the page's layout taking the cells in
    // storage order; then clears s_pColor. False (with *ERROR) when nothing
    // was written.
    static bool fileWrite(QString path, QString* error = nullptr);
    // Writes TABLE as ROWS x COLS (see fileWrite for s_bCustom); the file is
    // replaced only when it was written whole.
    static bool txtFileWrite(QString path, CvScalar*** table, int* rows, int* cols, QString* error = nullptr);
};
