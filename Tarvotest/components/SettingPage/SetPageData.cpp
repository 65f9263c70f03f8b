/*
 * Keeps what the settings pages enter: reference colours, densities, lighting, field-of-view
 * inputs and display options. setBlkNums has to run before askForDefaultPara, because the grid
 * decides which defaults fit, and askForDefaultPara records the method that later picks the folder
 * for user files. Defaults and accepted imports end in a fillin signal. Globals hold the lighting,
 * distortion and field-of-view values, so the free getters reach them without an object. Display
 * options take a separate path through an INI file, read at construction.
 */
#include "SetPageData.h"

#include "CommonFunc.h"
#include "SettingPage/gdcwSet/DensityFile.h"
#include "SettingPage/gdcwSet/InputStdColor.h"
#include "LogBoth.h"
#include "Logger.h"
#include "AppFolder.h"
#include "Notifier.h"
#include "SettingPage/gdcwSet/OutputStdColor.h"
#include "SafeSave.h"
#include "ScalarGrid.h"
#include "StatusCodes.h"
#include "StatusText.h"
#include "TextValue.h"
#include "UserFile.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

// Shared by every SetPageData object in the process: the setters write these globals and the free
// getters read them.
float g_fCCDistFov = 300.0f;
float g_fMaxScaXFov = 0.0f;
float g_fMaxScaYFov = 0.0f;
bool g_bIfExternPara = false;
float g_fMinAngFov = 0.0f;
bool g_bIfScaAng = false;
float g_fIndiLux = 240.0f;
float g_fAper = 8.0f;
float g_fExpo = 0.8f;
int g_iCorrMeDistort = 3;

const char* const SetPageData::kLastFolderFile = "SetPageSetting.ini";

float getCCDistFov()
{
    return g_fCCDistFov;
}

void getMaxScaXYFov(float& scaX, float& scaY, bool& externPara)
{
    scaX = g_fMaxScaXFov;
    scaY = g_fMaxScaYFov;
    externPara = g_bIfExternPara;
}

void getMinAngFov(float& minAngle, bool& scaAng)
{
    minAngle = g_fMinAngFov;
    scaAng = g_bIfScaAng;
}

void getIndiLuxAperExpo(float& lux, float& aperture, float& exposure)
{
    lux = g_fIndiLux;
    aperture = g_fAper;
    exposure = g_fExpo;
}

int getCorrMeDistort()
{
    return g_iCorrMeDistort;
}

namespace {

// Largest block grid a settings page may ask for (rows and columns each).
const int kMaxBlocks = 1000;

// Logs a refusal itself. Zero is allowed, so callers must cope with an empty grid; 1000 x 1000
// passes and 1001 x 1 is refused.
bool gridAllowed(int rows, int cols)
{
    if (rows >= 0 && cols >= 0 && rows <= kMaxBlocks && cols <= kMaxBlocks)
        return true;
    logBoth(LOG_ERROR, QStringLiteral("SetPageData: block grid %1 x %2 refused").arg(rows).arg(cols));
    return false;
}

// Import table of the grey page: idx 30 + table.
const int kGreyImportFirst = 30;
const int kGreyImportLast = 35;
const int kColourImport = 3;
const int kColourDensityImport = 243;

// Keys of the display options in the settings pages' INI file, and the
// ranges the display options area offers.
const char* const kUnitKey = "MtfUnit";
const char* const kPixelSpaceKey = "PixelSpace";
const char* const kPixelSpaceTypeKey = "PixelSpaceType";
const int kLastUnit = 4;
const int kLastPixelType = 2;
const float kMaxPixelSpace = 10000.0f;

QString colourText(double v)
{
    return QString::number(v, 'g', 6);
}

QStringList entryStrings(const QVariant& entry)
{
    return entry.toStringList();
}

} // namespace

SetPageData::SetPageData(QObject* parent)
    : QObject(parent)
    , m_fIndiLux(g_fIndiLux)
    , m_fAper(g_fAper)
    , m_fExpo(g_fExpo)
    , m_svFileNClr(QStringLiteral("usrClr.txt"))
    , m_svFileNDen(QStringLiteral("usrDen.txt"))
{
    readShowSetting();
}

SetPageData::~SetPageData() = default;

// Builds the path from the method number, so method 5 ends in Charts/5. Nothing is created here,
// and an unknown application folder gives an empty path that callers have to test.
QString SetPageData::chartDirOf(int method) const
{
    const QString app = appFolder();
    if (app.isEmpty())
        return QString();
    return QStringLiteral("%1/%2/%3").arg(app, QStringLiteral("Charts")).arg(method);
}

// Makes the folder for user values and returns it. An empty result means the values are used but
// not written; the user has been told by then, so callers just skip the file step. Depends on
// m_iMethod, which askForDefaultPara sets.
QString SetPageData::userFileFolder()
{
    if (m_iMethod != 3 && m_iMethod != 5 && m_iMethod != 6) {
        logBoth(LOG_ERROR, QStringLiteral("SetPageData: no chart family chosen, user values not written"));
        notifyWarning(tr("Error"), tr("No chart family has been chosen: the values are used but not kept in a file."));
        return QString();
    }
    m_svChartDir = chartDirOf(m_iMethod);
    if (m_svChartDir.isEmpty() || !QDir().mkpath(m_svChartDir)) {
        logBoth(LOG_ERROR, QStringLiteral("SetPageData: cannot make %1").arg(m_svChartDir));
        notifyWarning(tr("Error"), tr("The folder %1 cannot be made: the values are used but not kept in a file.")
                                       .arg(m_svChartDir));
        return QString();
    }
    return m_svChartDir;
}

void SetPageData::askForDefaultPara(int method, int idx)
{
    qDebug() << "In SetPageData::askForDefaultPara method, idx =" << method << idx;
    // Recorded before the branches, because genQmlDtDen and userFileFolder read m_iMethod. A
    // method or idx that no branch takes is still recorded but emits no signal.
    m_iMethod = method;
    m_iIdx = idx;
    if (method == 5) {
        if (idx == 0 || idx == 1 || idx == 2)
            defaultParaClr(method, idx);
        else if (idx == 240 || idx == 241)
            defaultParaDenClr(method, idx);
    } else if (method == 6) {
        defaultParaClr(method, idx);
    } else if (method == 3) {
        defaultParaECamGry();
    }
}

void SetPageData::defaultParaECamGry()
{
    m_fIndiLux = g_fIndiLux;
    m_fAper = g_fAper;
    m_fExpo = g_fExpo;
    emit fillinDefaultParaGray(QString("%1").arg(double(m_fIndiLux), 0, 'g', 6),
                               QString("%1").arg(double(m_fAper), 0, 'g', 6),
                               QString("%1").arg(double(m_fExpo), 0, 'g', 6));
}

// Chooses a source, settles the custom size and only then makes the texts, as genQmlDtClr reads
// that size. idx 2 asks for the saved file; other values name a built-in set, used only on a 4 x 6
// page. With method 5, a 4 x 6 page and no saved file, idx 2 becomes 0 and set 0 is used; with
// method 6 the whole grid gets one neutral colour.
void SetPageData::defaultParaClr(int method, int idx)
{
    m_svChartDir = chartDirOf(method);
    const QString path = m_svChartDir + QLatin1Char('/') + m_svFileNClr;
    // Anything in the file's place is read; a folder or a FIFO there is
    // refused by the reader with a message, not taken for a missing file.
    const bool present = !m_svChartDir.isEmpty() && QFileInfo::exists(path);

    int layoutRows = 0, layoutCols = 0, source = -1;
    // "Last values" with nothing saved yet: the built-in reference set, never
    // an empty table. A standard colour chart takes the whole set; the
    // white-balance blocks take its neutral grey.
    const bool lastSaved = idx == 2 && present && InputStdColor::fileRead(path);
    const bool builtInFallback = idx == 2 && !lastSaved;
    const bool neutralFallback = builtInFallback && method == 6;
    if (builtInFallback && m_row == 4 && m_col == 6)
        idx = 0;
    // Tested first, because on a 4 x 6 page idx has already been changed to 0 and would otherwise
    // reach the built-in set below.
    if (neutralFallback) {
        fillReference(m_row, m_col, InputStdColor::builtInNeutral());
        InputStdColor::setGlobalInitialColor(2);
        layoutRows = m_row;
        layoutCols = m_col;
        source = 0;
    } else if (lastSaved) {
        layoutRows = InputStdColor::m_filerow;
        layoutCols = InputStdColor::m_filecol;
        source = 2;
    } else if (idx == 2 || m_row != 4 || m_col != 6) {
        layoutRows = InputStdColor::m_rows;
        layoutCols = InputStdColor::m_cols;
        // Marks that no saved or built-in set was loaded: the tables stay as they were.
        source = -1;
    } else {
        InputStdColor::setGlobalInitialColor(idx);
        layoutRows = InputStdColor::m_rows;
        layoutCols = InputStdColor::m_cols;
        source = idx;
    }

    m_lstClr.clear();
    // Compares the layout of the values with the page grid. A match is sent with "2" and the
    // standard size; another layout, such as a 3 x 5 file on a 4 x 6 page, is sent with "1" and
    // its own size.
    if (layoutRows == m_row && layoutCols == m_col) {
        m_iCustomRows = g_iMacbethHeight;
        m_iCustomCols = g_iMacbethWidth;
        g_iCustomBlockHeight = g_iMacbethHeight;
        g_iCustomBlockWidth = g_iMacbethWidth;
        m_lstClr = genQmlDtClr(InputStdColor::colorstd, InputStdColor::m_rows, InputStdColor::m_cols);
        emit fillinDefaultParaClr(m_lstClr, QStringLiteral("2"), source, g_iMacbethHeight, g_iMacbethWidth);
    } else {
        m_iCustomRows = layoutRows;
        m_iCustomCols = layoutCols;
        g_iCustomBlockHeight = layoutRows;
        g_iCustomBlockWidth = layoutCols;
        m_lstClr = genQmlDtClr(InputStdColor::colorstd, InputStdColor::m_rows, InputStdColor::m_cols);
        emit fillinDefaultParaClr(m_lstClr, QStringLiteral("1"), source, m_iCustomRows, m_iCustomCols);
    }
}

// Lists colours row by row over the page grid, not over the table, which is why cellOf also gets
// the table's own size. A custom layout narrower than the page cuts the columns: 4 page rows with
// 5 of 6 columns give 20 entries.
QVariantList SetPageData::genQmlDtClr(CvScalar** table, int tableRows, int tableCols) const
{
    QVariantList list;
    const bool standard = m_iCustomRows == g_iMacbethHeight && m_iCustomCols == g_iMacbethWidth;
    const int cols = standard ? m_col : std::min(m_col, m_iCustomCols);
    for (int r = 0; r < m_row; ++r) {
        for (int c = 0; c < cols; ++c) {
            const CvScalar cell = InputStdColor::cellOf(table, tableRows, tableCols, r, c);
            // Channels are listed from val[2] down to val[0]; saveUsrParaClr turns them round
            // again, so both places must change together.
            list.append(QVariant(QStringList{colourText(cell.val[2]), colourText(cell.val[1]), colourText(cell.val[0])}));
        }
    }
    return list;
}

// idx 241 tries the saved file first, idx 240 goes straight to the built-in values. A saved file
// counts only if it holds one row as wide as the page; one that reads well but has another shape
// is passed over without a message.
void SetPageData::defaultParaDenClr(int method, int idx)
{
    m_svChartDir = chartDirOf(method);
    const QString path = m_svChartDir + QLatin1Char('/') + m_svFileNDen;
    const bool present = !m_svChartDir.isEmpty() && QFileInfo::exists(path);

    int source = 0;
    bool taken = false;
    if (present && idx != 240) {
        QVector<float> values;
        int rows = 0, cols = 0;
        QString why;
        const int code = readDensityText(path, &values, &rows, &cols, &why);
        if (code == TARVO_ERROR_DENSITY_FILE_MISSING) {
            // The reason names the file and what it is.
            notifyCritical(tr("Error"), why);
        } else if (code != 0) {
            notifyCritical(tr("Error"), errorText(code) + QLatin1Char('\n') + why);
        } else if (values.size() == rows * cols && rows == 1 && cols == m_col) {
            g_vecDensity = values;
            m_lstDen = genQmlDtDen(values);
            source = 1;
            taken = true;
        }
    }
    if (!taken) {
        m_lstDen.clear();
        if (idx == 240 || idx == 241) {
            // The built-in row is used only for six columns; another width gets a zero in every
            // block and source -1.
            if (m_col == 6) {
                m_lstDen = genQmlDtDen(colourChartDensities());
                source = 0;
            } else {
                m_lstDen = genQmlDtDen(QVector<float>());
                source = -1;
            }
        } else {
            source = 0;
        }
    }
    emit fillinDefaultParaDen(m_lstDen, source);
}

QVariantList SetPageData::genQmlDtDen(const QVector<float>& values) const
{
    QVariantList list;
    auto text = [&](int i) {
        // Two decimals also limit what is kept, because importColourDensityFile saves these texts:
        // 0.234 is stored as 0.23.
        return i < values.size() ? QString::number(double(values[i]), 'f', 2) : QStringLiteral("0");
    };
    if (!values.isEmpty() && m_iMethod == 5) {
        for (int i = 0; i < m_col; ++i)
            list.append(QVariant(QStringList{text(i)}));
    } else if (!values.isEmpty()) {
        for (int i = 0; i < m_row * m_col; ++i)
            list.append(QVariant(QStringList{text(i)}));
    } else {
        for (int i = 0; i < m_row * m_col; ++i)
            list.append(QVariant(QStringList{QStringLiteral("0")}));
    }
    return list;
}

void SetPageData::setDefDenGry(int choice)
{
    // Remembered because saveUsrParaDenGry picks the grid and the number of values to write from
    // it.
    m_iTypeGry = choice;
    g_vecDensity = builtInGreyDensities(choice);
}

int SetPageData::getTypeGry()
{
    return m_iTypeGry;
}

// Updates the object's copy and the shared global together, so the two agree. Text that is no
// number becomes 0.
void SetPageData::setIndiLuxAperExpo(QString curindiLux, QString curAper, QString curExpo)
{
    qDebug() << "In SetPageData::setIndiLuxAperExpo" << curindiLux << curAper << curExpo;
    m_fIndiLux = g_fIndiLux = curindiLux.toFloat();
    m_fAper = g_fAper = curAper.toFloat();
    m_fExpo = g_fExpo = curExpo.toFloat();
}

void SetPageData::setCorrMeDistort(int cormethod)
{
    g_iCorrMeDistort = cormethod;
}

void SetPageData::setCCDistFov(float dist)
{
    g_fCCDistFov = dist;
}

void SetPageData::setMaxScaXYFov(float scax, float scay)
{
    g_fMaxScaXFov = scax;
    g_fMaxScaYFov = scay;
}

void SetPageData::setIfExternPara(bool t_bl)
{
    g_bIfExternPara = t_bl;
}

void SetPageData::setMinAngFov(float ang)
{
    g_fMinAngFov = ang;
}

void SetPageData::setIfScaAng(bool type)
{
    g_bIfScaAng = type;
}

// Sets the grid that the default, list and save methods count with. A refused grid leaves the old
// one and its tables untouched. The tables are freed while m_rows and m_cols still hold their old
// size.
void SetPageData::setBlkNums(int t_row, int t_col)
{
    qDebug() << "In SetPageData::setBlkNums" << t_row << t_col;
    if (!gridAllowed(t_row, t_col))
        return;
    InputStdColor::freeTables();
    m_row = t_row;
    m_col = t_col;
    InputStdColor::m_rows = t_row;
    InputStdColor::m_cols = t_col;
    OutputStdColor::m_stdRows = t_row;
    OutputStdColor::m_stdCols = t_col;
}

// Asks for a file, starting in the last used folder, and passes it to the reader that idx selects.
// A cancelled dialog ends without a message. Grey tables are numbered from idx 30, so idx 32
// imports table 2.
void SetPageData::fileOpenDlg(QObject* obj, int idx)
{
    Q_UNUSED(obj);
    const bool known = idx == kColourImport || idx == kColourDensityImport
        || (idx >= kGreyImportFirst && idx <= kGreyImportLast);
    if (!known) {
        notifyInformation(tr("读入失败"), tr("This chart has no file to import."));
        return;
    }
    const QString iniPath = QDir(appFolder()).filePath(QLatin1String(kLastFolderFile));
    QString lastDir;
    {
        // The inner block closes this reader before saveIniSettings writes the same file further
        // down.
        QSettings ini(iniPath, QSettings::IniFormat);
        lastDir = ini.value(QStringLiteral("LastFilePath")).toString();
    }
    const QString path = notifier()->openFileName(tr("打开输入文件"), lastDir, QStringLiteral("Files(*.txt *.csv)"));
    const QString folder = QFileInfo(path).path();
    if (!path.isEmpty() && !folder.isEmpty()) {
        QString why;
        // The folder is remembered before the file is checked, so a refused file still sets where
        // the next dialog opens. A failed write is only logged and the import goes on.
        if (!saveIniSettings(iniPath, nullptr,
                             [&](QSettings& ini) { ini.setValue(QStringLiteral("LastFilePath"), folder); }, &why))
            logBoth(LOG_ERROR, QStringLiteral("SetPageData: cannot write %1 (%2)").arg(iniPath, why));
    }
    if (path.isEmpty())
        return;
    // A folder, a FIFO, a device or a file that cannot be read is named for
    // what it is, before any reader opens it.
    const QString refused = userFileProblem(path, kMaxTextFileBytes);
    if (!refused.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("SetPageData: import refused: %1").arg(refused));
        notifyInformation(tr("读入失败"), refused);
        return;
    }
    if (idx == kColourImport)
        importColourFile(path);
    else if (idx == kColourDensityImport)
        importColourDensityFile(path);
    else
        importGreyDensityFile(path, idx - kGreyImportFirst);
}

// rows and cols are the layout found in the file, while tableRows and tableCols are the size of
// the table, which genQmlDtClr and freeScalarGrid need. A txt file is read against the page grid,
// a csv file against a fixed 4 x 6 table.
void SetPageData::importColourFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    CvScalar** table = nullptr;
    int rows = 0, cols = 0, tableRows = 0, tableCols = 0;
    QString why;
    // Starts as a failure, so a wrong suffix or a missing grid ends in the refusal below without a
    // reader having run.
    int code = TARVO_ERROR_INVALID_PARAM;
    if (suffix == QLatin1String("txt")) {
        tableRows = m_row;
        tableCols = m_col;
        if (tableRows < 1 || tableCols < 1)
            why = tr("The page has set no block grid.");
        else
            code = InputStdColor::txtFileRead(path, &table, &rows, &cols, &tableRows, &tableCols, &why);
    } else if (suffix == QLatin1String("csv")) {
        tableRows = 4;
        tableCols = 6;
        code = InputStdColor::CSVFileRead(path, &table, &rows, &cols, 0, &why);
    } else {
        why = tr("%1: only .txt and .csv colour files can be read.").arg(path);
    }
    if (code != 0 || !table) {
        freeScalarGrid(&table, tableRows);
        notifyInformation(tr("读入失败"), tr("文件中无数据或数据内容格式不符") + QLatin1Char('\n') + why);
        return;
    }
    // Set before genQmlDtClr, which takes its column limit from them.
    m_iCustomRows = rows;
    m_iCustomCols = cols;
    m_lstClr = genQmlDtClr(table, tableRows, tableCols);
    freeScalarGrid(&table, tableRows);
    saveUsrParaClr(m_lstClr);
    emit fillinDefaultParaClr(m_lstClr, QStringLiteral("2"), 3, m_iCustomRows, m_iCustomCols);
}

// Accepts only one row with as many densities as the page has columns. With six columns, a 2 x 6
// file is refused with both shapes in the message, and the densities in use stay as they were.
void SetPageData::importColourDensityFile(const QString& path)
{
    QVector<float> values;
    int rows = 0, cols = 0;
    QString why;
    const int code = readDensityText(path, &values, &rows, &cols, &why);
    if (code == 0 && !(rows == 1 && cols == m_col))
        why = tr("%1: the colour chart needs one row of %2 densities; the file has %3 x %4.")
                  .arg(path).arg(m_col).arg(rows).arg(cols);
    if (code != 0 || !(rows == 1 && cols == m_col)) {
        notifyInformation(tr("读入失败"), tr("文件中无数据或数据内容格式不符") + QLatin1Char('\n') + why);
        return;
    }
    m_lstDen = genQmlDtDen(values);
    saveUsrParaDenClr(m_lstDen);
    emit fillinDefaultParaDen(m_lstDen, 3);
}

// Takes either the full series of TABLE or, except for table 0, its stored part alone. A readable
// file with another count puts the built-in values back, unlike a file that cannot be read.
void SetPageData::importGreyDensityFile(const QString& path, int table)
{
    QVector<float> values;
    int rows = 0, cols = 0;
    QString why;
    const int code = readDensityText(path, &values, &rows, &cols, &why);
    if (code != 0) {
        // A file that cannot be read or is malformed changes nothing.
        notifyInformation(tr("读入失败"), tr("文件中无数据或数据内容格式不符") + QLatin1Char('\n') + why);
        return;
    }
    const int n = values.size();
    const int full = builtInGreyDensities(table).size();
    // Table 0 has no short form, and -1 can never equal a count.
    const int half = table == 0 ? -1 : builtInGreyStoredCount(table);
    if (n == full || n == half) {
        // Appends the values in reverse to complete the series: a, b, c becomes a, b, c, c, b, a.
        if (n == half)
            for (int i = n - 1; i >= 0; --i)
                values.push_back(values[i]);
        g_vecDensity = values;
        emit fillinDefaultParaDen(m_lstDen, 1);
        return;
    }
    notifyInformation(tr("读入失败"), tr("文件中无数据或数据内容格式不符, 将置为默认"));
    clearDensity();
    setDefDenGry(table);
    emit fillinDefaultParaDen(m_lstDen, 0);
}

void SetPageData::repeatClrDtWhBa(int t_row, int t_col)
{
    if (!gridAllowed(t_row, t_col))
        return;
    // Copied by value, because fillReference frees the old table before it fills the new one.
    const CvScalar keep = InputStdColor::cellOf(InputStdColor::colorstd, InputStdColor::m_rows, InputStdColor::m_cols, 0, 0);
    fillReference(t_row, t_col, keep);
}

// Replaces the reference table with one of the given size in a single colour; a negative size
// counts as zero. COLOUR is a reference and must not point into the old table, which is freed
// first.
void SetPageData::fillReference(int t_row, int t_col, const CvScalar& colour)
{
    InputStdColor::freeTables();
    const int rows = std::max(0, t_row), cols = std::max(0, t_col);
    allocScalarGrid(&InputStdColor::colorstd, rows, cols);
    InputStdColor::m_rows = rows;
    InputStdColor::m_cols = cols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            InputStdColor::colorstd[r][c] = colour;
}

// Makes the entries the reference colours and then writes them to the user file. A missing folder
// stops only the file step: the colours are in use either way.
void SetPageData::saveUsrParaClr(QVariantList t_clrPara)
{
    const QString folder = userFileFolder();
    const int rows = std::max(0, m_row), cols = std::max(0, m_col);
    CvScalar** table = nullptr;
    allocScalarGrid(&table, rows, cols);
    const bool standard = m_iCustomRows == 4 && m_iCustomCols == 6;
    // A custom layout takes at most its own number of blocks, so 3 x 5 takes no more than 15
    // entries.
    const int take = standard ? t_clrPara.size() : std::min(t_clrPara.size(), m_iCustomRows * m_iCustomCols);
    // The test of cols keeps the division below from running on an empty grid.
    for (int k = 0; k < take && cols > 0 && k < rows * cols; ++k) {
        const QStringList s = entryStrings(t_clrPara[k]);
        CvScalar& cell = table[k / cols][k % cols];
        for (int j = 0; j < 3 && j < s.size(); ++j)
            cell.val[2 - j] = double(s[j].toFloat());
    }
    // The five reference tables were made with the old size: free them with
    // it before the size changes (the next analysis prepares them again).
    InputStdColor::freeTables();
    InputStdColor::colorstd = table;
    OutputStdColor::s_pColor = table;
    InputStdColor::m_rows = rows;
    InputStdColor::m_cols = cols;
    OutputStdColor::m_stdRows = rows;
    OutputStdColor::m_stdCols = cols;
    OutputStdColor::s_iCustomRows = m_iCustomRows;
    OutputStdColor::s_iCustomCols = m_iCustomCols;
    if (folder.isEmpty()) {
        OutputStdColor::s_pColor = nullptr;
        return;
    }
    QString why;
    const QString path = folder + QLatin1Char('/') + m_svFileNClr;
    if (!OutputStdColor::fileWrite(path, &why))
        notifyCritical(tr("Error"), tr("The colours could not be kept in %1: %2").arg(path, why));
}

// The densities come into use before the folder is tested, so they count even when no file can be
// written. Method 5 has a single row, whatever the page's row count is.
void SetPageData::saveUsrParaDenClr(QVariantList t_denPara)
{
    const QString folder = userFileFolder();
    QVector<float> list;
    for (const QVariant& entry : t_denPara)
        for (const QString& s : entryStrings(entry))
            list.push_back(s.toFloat());
    g_vecDensity = list;
    g_iDenRows = m_iMethod == 5 ? 1 : m_row;
    g_iDenCols = m_col;
    if (folder.isEmpty())
        return;
    QString why;
    const QString path = folder + QLatin1Char('/') + m_svFileNDen;
    // writeDensityFile is passed no values, only a path and WHY, so the values and their size go
    // through these globals and must be set before the call.
    g_pDenWriteValues = &list;
    g_iDenWriteRows = g_iDenRows;
    g_iDenWriteCols = m_col;
    if (!writeDensityFile(path, &why))
        notifyCritical(tr("Error"), tr("The densities could not be kept in %1: %2").arg(path, why));
}

// Types 1 to 5 keep only their first half in the file; importGreyDensityFile can mirror such a
// half back to full length. With type 1, 36 values become 18, which fills the 2 x 9 grid. The page
// grid is overwritten with that of the type.
void SetPageData::saveUsrParaDenGry()
{
    // A copy, so that the cut leaves the full series in g_vecDensity.
    QVector<float> values = g_vecDensity;
    if (m_iTypeGry >= 1 && m_iTypeGry <= 5)
        values.resize(values.size() / 2);
    static const int grids[6][2] = {{1, 20}, {2, 9}, {2, 11}, {2, 13}, {2, 20}, {2, 10}};
    if (m_iTypeGry >= 0 && m_iTypeGry <= 5) {
        m_row = grids[m_iTypeGry][0];
        m_col = grids[m_iTypeGry][1];
    }
    g_iDenRows = m_row;
    g_iDenCols = m_col;
    const QString folder = userFileFolder();
    if (folder.isEmpty())
        return;
    QString why;
    const QString path = folder + QLatin1Char('/') + m_svFileNDen;
    g_pDenWriteValues = &values;
    g_iDenWriteRows = m_row;
    g_iDenWriteCols = m_col;
    if (!writeDensityFile(path, &why))
        notifyCritical(tr("Error"), tr("The densities could not be kept in %1: %2").arg(path, why));
}

// Each text overwrites the one before, so the last wins: 1 and then 3 gives 3. Text that is no
// integer gives 0. The range is applied by readShowSetting, when the options are next loaded.
void SetPageData::SaveShowSetting(QVariantList qvarShowSetting)
{
    for (const QVariant& v : qvarShowSetting)
        for (const QString& s : v.toStringList())
            m_iPageData = s.toInt(nullptr, 10);
    qDebug() << "In SetPageData::SaveShowSetting m_iPageData =" << m_iPageData;
    keepShowSetting();
}

void SetPageData::savePixelSize(float spaceLen, int pixelType)
{
    m_fPixelSpace = spaceLen;
    m_iPixelSpaceType = pixelType;
    keepShowSetting();
}

// The names must match properties of the object, since setProperty adds a dynamic property for an
// unknown name.
void SetPageData::applyShowSetting(QObject* setting)
{
    if (!setting)
        return;
    setting->setProperty("unit", m_iPageData);
    setting->setProperty("spaceLen", m_fPixelSpace);
    setting->setProperty("pixelType", m_iPixelSpaceType);
}

void SetPageData::readShowSetting()
{
    const QString iniPath = QDir(appFolder()).filePath(QLatin1String(kLastFolderFile));
    if (!QFileInfo(iniPath).isFile())
        return;
    QSettings ini(iniPath, QSettings::IniFormat);
    const int unit = kelvane::intFromText(ini.value(QLatin1String(kUnitKey)).toString());
    const float space = kelvane::floatFromText(ini.value(QLatin1String(kPixelSpaceKey)).toString());
    const int type = kelvane::intFromText(ini.value(QLatin1String(kPixelSpaceTypeKey)).toString());
    // Both ends are included: unit 4 stays and 5 becomes 0. A pixel space must be above 0 and at
    // most 10000; a NaN fails the test and becomes 0.
    m_iPageData = unit >= 0 && unit <= kLastUnit ? unit : 0;
    m_fPixelSpace = space > 0 && space <= kMaxPixelSpace ? space : 0;
    m_iPixelSpaceType = type >= 0 && type <= kLastPixelType ? type : 0;
}

// Writes all three options each time, as the texts readShowSetting parses. A failure is only
// logged, and the values stay in force for this run.
void SetPageData::keepShowSetting()
{
    const QString iniPath = QDir(appFolder()).filePath(QLatin1String(kLastFolderFile));
    QString why;
    const bool kept = saveIniSettings(
        iniPath, nullptr,
        [&](QSettings& ini) {
            ini.setValue(QLatin1String(kUnitKey), QString::number(m_iPageData));
            ini.setValue(QLatin1String(kPixelSpaceKey), kelvane::numberText(double(m_fPixelSpace)));
            ini.setValue(QLatin1String(kPixelSpaceTypeKey), QString::number(m_iPixelSpaceType));
        },
        &why);
    if (!kept)
        logBoth(LOG_ERROR, QStringLiteral("SetPageData: display options not kept in %1 (%2)").arg(iniPath, why));
}

int SetPageData::GetPageData(QVariantList qstrPageData)
{
    qDebug() << "In SetPageData::GetPageData" << qstrPageData;
    return m_iPageData;
}

// More than a getter: it also switches on the flag that getMinAngFov returns through scaAng. The
// result is 1 in every case.
int SetPageData::getFovType()
{
    g_bIfScaAng = true;
    return 1;
}

int SetPageData::getSignalIndex()
{
    return m_iSignalIndex;
}

void SetPageData::setSignalIndex(int iSignalIndex)
{
    m_iSignalIndex = iSignalIndex;
}

void SetPageData::getCustomPara(bool& bCustomColorChart, int& iCustomRows, int& iCustomCols)
{
    bCustomColorChart = getIsCustomColorChart();
    iCustomRows = getCustomRows();
    iCustomCols = getCustomCols();
}

int SetPageData::getCustomRows()
{
    return m_iCustomRows;
}

int SetPageData::getCustomCols()
{
    return m_iCustomCols;
}

// Both counts must match in this order: 4 rows by 6 columns is the standard chart, while 6 x 4 or
// 3 x 6 counts as custom.
bool SetPageData::getIsCustomColorChart()
{
    return !(m_iCustomRows == 4 && m_iCustomCols == 6);
}
