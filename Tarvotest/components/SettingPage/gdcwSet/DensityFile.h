#pragma once
// Reference densities of the grey chart and of the colour chart's grey row:
// the built-in tables, the process-wide list the analyses read and the
// density text file ("rows:R        cols:C", "data(density):", then one
// line per row of values written "0.150000;").
#include <QString>
#include <QVector>

// The current densities in patch order (read by the manual analysis and the
// summary report).
extern QVector<float> g_vecDensity;
// Layout of g_vecDensity for the manual analysis: rows and columns.
extern int g_iDenRows;
extern int g_iDenCols;
// Status of the last read: 0, TARVO_ERROR_DENSITY_FILE_MISSING (-16) when
// the file could not be opened, TARVO_ERROR_INVALID_PARAM (-2) when it was
// refused as malformed.
extern int g_iDenReadErr;
// What was wrong with the last refused read (file and line), empty after a
// good one.
extern QString g_szDenReadErrText;
// Header size of the file last read by readDensityFile.
extern int g_iDenFileRows;
extern int g_iDenFileCols;
// Input of writeDensityFile: the list to write (cleared after writing), its
// rows and its columns.
extern QVector<float>* g_pDenWriteValues;
extern int g_iDenWriteRows;
extern int g_iDenWriteCols;

// Parses a density text file. On success appends its values to *VALUES,
// stores the header's rows and columns and returns 0. A file whose value
// count is not rows x cols (or, for a two-row table, the first row's cols
// alone) is refused. On failure nothing is changed but g_iDenReadErr and
// g_szDenReadErrText (also in *ERROR when given); the status is returned.
int readDensityText(const QString& path, QVector<float>* values, int* rows, int* cols, QString* error = nullptr);
// For a path ending in ".txt": reads it and, on success, replaces
// g_vecDensity and the header size pair. Any other path reads nothing and
// gives TARVO_ERROR_INVALID_PARAM.
int readDensityFile(const QString& path, QString* error = nullptr);
// Writes *VALUES as ROWS x COLS (values in order; a row past the end of the
// list is an empty line) through a temporary file. False, with the reason
// in *ERROR, when it could not be written; the old file then stays.
bool writeDensityText(const QString& path, QVector<float>** values, int* rows, int* cols, QString* error = nullptr);
// For a path ending in ".txt": writes the writer's input slots, then clears
// the list slot. Other paths write nothing and give false.
bool writeDensityFile(const QString& path, QString* error = nullptr);
// g_iDenReadErr = 0 and g_vecDensity emptied.
void clearDensity();

// Built-in grey table CHOICE (0-5) as the analysis reads it: table 0 as
// stored, tables 1-5 stored forwards then mirrored. Empty for other choices.
QVector<float> builtInGreyDensities(int choice);
// Number of stored values of built-in table CHOICE (0 for other choices).
int builtInGreyStoredCount(int choice);
// The six grey patches of the 24-patch chart.
QVector<float> colourChartDensities();
