#pragma once
// Reference colours of the colour-chart and white-balance measurements: the
// user's current table colorstd, the five process-wide tables the colour
// analysis receives, their set-up from a built-in 24-patch set or from
// colorstd, and the readers of the colour text and CSV files. All data and
// functions are static; an instance made around an analysis frees the three
// work tables when it goes out of scope and keeps the operator's set and the
// two reference tables for later runs and the result pages. Cells hold
// B, G, R, 0.
//
// Readers parse into a table of their own and hand it over only when the
// whole file was good; a refused file changes nothing and says why.
#include <QObject>
#include <QString>
#include <opencv2/core/types_c.h>

// Process-wide reference tables, InputStdColor::m_rows x m_cols each.
extern CvScalar** g_pColorSrgb;    // reference colours
extern CvScalar** g_pColorDrgb;    // the same reference colours
extern CvScalar** g_pColorDifrgb;  // zero
extern CvScalar** g_pColorDlab;    // zero
extern CvScalar** g_pColorDiflab;  // zero

class InputStdColor : public QObject
{
    Q_OBJECT

public:
    explicit InputStdColor(QObject* parent = nullptr);
    ~InputStdColor() override;

    static int m_rows;            // rows of colorstd and of the five tables
    static int m_cols;            // columns of them
    static int m_filerow;         // header rows of the last text file fileRead took
    static int m_filecol;         // header columns of it
    static CvScalar** colorstd;   // the user's current reference colours

    // Frees colorstd and the five tables (with m_rows rows).
    static void freeTables();
    // Mode 0 or 1: built-in set MODE at 4 x 6 into colorstd and the
    // reference tables. Any other mode: the reference tables from colorstd.
    // Returns the patch count m_rows x m_cols.
    static int setGlobalInitialColor(int mode);
    // Loads a colour text file (".txt") into colorstd and sets the tables up
    // from it. A refused or unreadable file, or another suffix, shows a
    // message and changes nothing; returns false then.
    static bool fileRead(QString path);
    // Reads a colour text file into a new TABLEROWS x TABLECOLS table
    // (values of rows or columns beyond it are dropped). On success *TABLE
    // (freed first with *TABLEROWS rows) takes it, *FILEROWS / *FILECOLS the
    // header, and 0 is returned. Otherwise nothing changes, the status is
    // returned (TARVO_ERROR_DENSITY_FILE_MISSING: cannot be opened,
    // TARVO_ERROR_INVALID_PARAM: malformed) and *ERROR says why.
    static int txtFileRead(QString path, CvScalar*** table, int* fileRows, int* fileCols, int* tableRows,
                           int* tableCols, QString* error = nullptr);
    // Reads a colour CSV file (header "rows:R,cols:C", "data(RGB):" or
    // another order line, then one patch a line) into a new 4 x 6 table,
    // six patches a row. On success *TABLE takes it (any old table of
    // *OLDROWS rows freed) and *ROWS / *COLS the header; a header of more
    // patches than the file holds is refused. Status as txtFileRead, with
    // TARVO_ERROR_FILE_OPEN for a file that exists but cannot be opened.
    static int CSVFileRead(QString path, CvScalar*** table, int* rows, int* cols, int oldRows = 0,
                           QString* error = nullptr);
    // The neutral grey of built-in set 0 (B, G, R 160, 160, 160): the
    // white-balance reference when nothing else was given.
    static CvScalar builtInNeutral();
    // Cell (R, C) of TABLE of ROWS x COLS, or a zero cell outside it.
    static CvScalar cellOf(CvScalar** table, int rows, int cols, int r, int c);
};
