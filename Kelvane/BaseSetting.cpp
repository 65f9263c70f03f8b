/*
 * Holds the common values of a measurement setting and moves them between memory, text files of
 * densities and colours, and an XML settings file. The text loaders parse into local lists and
 * replace a member only after the whole file was accepted, then report through message boxes and
 * the OK or failed signals. Saving and reading both walk the kFields table, so the XML layout is
 * fixed in one place, and the concrete kind adds its own part through saveSpecial and loadSpecial.
 * Paths for charts, settings and back-up densities start at appDir. checkBackDensity must fill the
 * back-up list before inputBackDensity can pick from it, with the same profile set.
 */
#include "BaseSetting.h"
#include "AppFolder.h"
#include "UserFile.h"

#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "SafeSave.h"
#include "StatusText.h"
#include "TextValue.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QXmlStreamReader>

#include <cstring>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

using namespace kelvane;

namespace {

// Names the folder under Charts that settingsFilePath puts every settings file in, whatever
// profile is set.
const int kCustomFamily = 8;
// Compared with the profile's "type" property; only profiles of this type get back-up copies of
// their densities and a list of them.
const int kDynamicRangeFamily = 2;
// Longest piece of a line taken in one read; a longer line reads as several.
const int kLineBuffer = 1024;

// Reads the lines of an open text file: each line up to its end, cut at a NUL.
QStringList readTextLines(QFile& file)
{
    QStringList lines;
    char buf[kLineBuffer];
    // readLine leaves room for a closing NUL, so one read takes at most 1023 bytes: a line of 2000
    // bytes comes back as two entries, of 1023 and 977 bytes. Blank lines stay in the list as
    // empty texts.
    while (!file.atEnd()) {
        const qint64 n = file.readLine(buf, kLineBuffer);
        if (n < 0)
            break;
        // The length is taken up to the first NUL, then all trailing CR and LF bytes are dropped,
        // so both line-end styles give the same text.
        size_t len = std::strlen(buf);
        while (len > 0 && (buf[len - 1] == '\n' || buf[len - 1] == '\r'))
            --len;
        lines << QString::fromUtf8(buf, int(len));
    }
    return lines;
}

// A settings file is a few kilobytes, three elements deep; anything far
// beyond is refused before a document is built (the DOM parser recurses once
// per level and would run out of stack on a deeply nested file).
const qint64 kMaxSettingsBytes = 1024 * 1024;
const int kMaxSettingsDepth = 32;

// Why BYTES cannot be a settings file, or an empty text when they may be.
QString settingsFileProblem(const QByteArray& bytes)
{
    // The size is tested before any parsing, so an oversized file costs no scan. A file of exactly
    // 1048576 bytes still passes.
    if (bytes.size() > kMaxSettingsBytes)
        return QStringLiteral("larger than %1 bytes").arg(kMaxSettingsBytes);
    QXmlStreamReader xml(bytes);
    int depth = 0;
    // The stream reader keeps no tree and does not recurse per level, so depth can be measured
    // here before the DOM parser runs. Malformed XML also ends this loop and yields an empty text;
    // setContent in read then reports the syntax error with its position.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        // The depth grows only on a start element, because the second operand is not evaluated
        // otherwise. The root counts as level 1, so 32 nested elements pass and the 33rd is
        // refused.
        if (t == QXmlStreamReader::StartElement && ++depth > kMaxSettingsDepth)
            return QStringLiteral("elements nested deeper than %1 levels").arg(kMaxSettingsDepth);
        if (t == QXmlStreamReader::EndElement)
            --depth;
    }
    return QString();
}

// Turns "c0,c1,c2,c3" into a scalar. Missing fields stay 0, so "10,20,30" gives (10, 20, 30, 0).
// Fields after the fourth are dropped and flagged: "1,2,3,4,5" gives (1, 2, 3, 4) with TOOMANY
// true. TOOMANY may be null.
cv::Scalar colorFromText(const QString& text, bool* tooMany)
{
    const QStringList fields = text.split(QLatin1Char(','));
    double c[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < fields.size(); ++i)
        c[i] = double(floatFromText(fields[i]));
    if (tooMany)
        *tooMany = fields.size() > 4;
    return cv::Scalar(c[0], c[1], c[2], c[3]);
}

// The member a field of the settings file holds. Number fields are written
// as the file has always held them (floats "%g" with six digits, integers in
// decimal); the list fields hold one element per entry: "color" elements of
// "c0,c1,c2,c3" and "density" elements of a float.
using FieldMember = std::variant<float BaseSetting::*, int BaseSetting::*, QString BaseSetting::*,
                                 QVector<cv::Scalar> BaseSetting::*, QVector<float> BaseSetting::*>;

// One row of the settings layout. The type of the member pointer chooses the conversion to and
// from text, so a new field of a known type needs only a new row in kFields.
struct SettingField
{
    const char* section;
    const char* tag;
    FieldMember member;
};

// The common part of every settings file, in file order: the sections appear
// in the order of their first field, each with its fields in this order. Both
// save and read go by this table, so a field is named once.
const SettingField kFields[] = {
    {"mtf", "spacePixel", &BaseSetting::spaceLen},
    {"mtf", "unit", &BaseSetting::unit},
    {"mtf", "pixelSpaceType", &BaseSetting::pixelType},
    {"camera", "name", &BaseSetting::camera},
    {"camera", "shoot", &BaseSetting::shotTime},
    {"camera", "aperture", &BaseSetting::aperture},
    {"camera", "isospeed", &BaseSetting::isoSpeed},
    {"scene", "lux", &BaseSetting::incidentLux},
    {"scene", "barHeight", &BaseSetting::barHeight},
    {"scene", "lenChartDis", &BaseSetting::lenChartDis},
    {"stdColor", "source", &BaseSetting::colorType},
    {"stdColor", "eleStdColor", &BaseSetting::stdColors},
    {"stdDensity", "source", &BaseSetting::densityType},
    {"stdDensity", "eleStdDensity", &BaseSetting::densities},
    {"extra", "path", &BaseSetting::imgPath},
    {"extra", "contrast", &BaseSetting::contrast},
    // Written from the kind; a file of another kind is refused, never read in.
    {"extra", "setType", &BaseSetting::nSetType},
};
// Derived from the table, so added rows are counted without a change here. fieldTexts sizes its
// result by it, and its indexes match those of kFields.
const int kFieldCount = int(sizeof(kFields) / sizeof(kFields[0]));

// Merges several lambdas into one callable for std::visit, which then picks the lambda that takes
// the member type held. A type added to FieldMember without a matching lambda in both fieldElement
// and assignField does not compile.
template <class... F> struct Overloaded : F... { using F::operator()...; };
// The deduction guide lets Overloaded{...} be written without naming the lambda types, which have
// no names to write.
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// Compares the member pointer rather than the tag, so the row is still recognised if its XML name
// changes. read uses this to check the kind and to keep it from being assigned.
bool isKindField(const SettingField& f)
{
    const auto* m = std::get_if<int BaseSetting::*>(&f.member);
    return m && *m == &BaseSetting::nSetType;
}

// The element of field F holding its value in S.
QDomElement fieldElement(QDomDocument& doc, const SettingField& f, const BaseSetting& s)
{
    QDomElement e = doc.createElement(QLatin1String(f.tag));
    // Adds one child element holding TEXT; the two list types use it once per entry, in list
    // order.
    auto entry = [&](const char* name, const QString& text) {
        QDomElement k = doc.createElement(QLatin1String(name));
        k.appendChild(doc.createTextNode(text));
        e.appendChild(k);
    };
    // Single values become the element's own text, while lists become child elements. An empty
    // list therefore writes an element without children, which read takes as "set to empty", not
    // as "absent".
    std::visit(Overloaded{
                   [&](float BaseSetting::*m) { e.appendChild(doc.createTextNode(numberText(s.*m))); },
                   [&](int BaseSetting::*m) { e.appendChild(doc.createTextNode(QString::number(s.*m))); },
                   [&](QString BaseSetting::*m) { e.appendChild(doc.createTextNode(s.*m)); },
                   [&](QVector<cv::Scalar> BaseSetting::*m) {
                       for (const cv::Scalar& c : s.*m) {
                           // All four channels are written, including the last one, so a colour
                           // (10, 20, 30, 0) becomes "10,20,30,0" and colorFromText restores the
                           // same four fields.
                           entry("color", QStringLiteral("%1,%2,%3,%4")
                                              .arg(numberText(c[0]), numberText(c[1]), numberText(c[2]),
                                                   numberText(c[3])));
                       }
                   },
                   [&](QVector<float> BaseSetting::*m) {
                       for (float d : s.*m)
                           entry("density", numberText(d));
                   },
               },
               f.member);
    return e;
}

// Tells fieldTexts to collect the child elements one by one. A new list type has to be added here
// as well: the compiler does not ask for it, and without it the texts of all entries would run
// together into one.
bool isListField(const SettingField& f)
{
    return std::holds_alternative<QVector<cv::Scalar> BaseSetting::*>(f.member)
        || std::holds_alternative<QVector<float> BaseSetting::*>(f.member);
}

// The index of the field SECTION/TAG in kFields, or -1.
int fieldIndex(const QString& section, const QString& tag)
{
    for (int i = 0; i < kFieldCount; ++i) {
        // Section and tag must both match, since a tag alone is not unique: "source" stands under
        // both stdColor and stdDensity. The comparison is case-sensitive.
        if (section == QLatin1String(kFields[i].section) && tag == QLatin1String(kFields[i].tag))
            return i;
    }
    return -1;
}

// What DOC holds for each field of kFields, by index: the text of the
// field's element (of the last one when it appears more than once), or the
// texts of a list's entries; nothing for a field the file does not name.
std::vector<std::optional<QStringList>> fieldTexts(const QDomDocument& doc)
{
    // Every entry starts as "not named in the file", which is different from an empty list. read
    // leaves the member alone in the first case and overwrites it in the second.
    std::vector<std::optional<QStringList>> texts(kFieldCount);
    for (QDomElement sec = doc.documentElement().firstChildElement(); !sec.isNull();
         sec = sec.nextSiblingElement()) {
        for (QDomElement e = sec.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const int i = fieldIndex(sec.tagName(), e.tagName());
            // Elements the table does not know are passed over. This is also how the "special"
            // section gets through; it belongs to loadSpecial.
            if (i < 0)
                continue;
            QStringList found;
            if (isListField(kFields[i])) {
                for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
                    found.append(k.text());
            } else {
                found.append(e.text());
            }
            // Assigning rather than appending makes a repeated element replace the earlier one,
            // lists included, instead of joining their entries.
            texts[size_t(i)] = found;
        }
    }
    return texts;
}

// Stores the value found for field F into S.
void assignField(const SettingField& f, const QStringList& texts, BaseSetting& s)
{
    // value(0) gives an empty text when the list has no entries, so an empty list field does not
    // index out of range here.
    const QString text = texts.value(0);
    std::visit(Overloaded{
                   [&](float BaseSetting::*m) { s.*m = floatFromText(text); },
                   [&](int BaseSetting::*m) { s.*m = intFromText(text); },
                   [&](QString BaseSetting::*m) { s.*m = text; },
                   [&](QVector<cv::Scalar> BaseSetting::*m) {
                       // The entries are gathered in a new list that replaces the member whole, so
                       // reading twice does not double the colours. The density case below works
                       // the same way.
                       QVector<cv::Scalar> colors;
                       for (const QString& t : texts)
                           colors.append(colorFromText(t, nullptr));
                       s.*m = colors;
                   },
                   [&](QVector<float> BaseSetting::*m) {
                       QVector<float> values;
                       for (const QString& t : texts)
                           values.append(floatFromText(t));
                       s.*m = values;
                   },
               },
               f.member);
}

} // namespace

// The application folder is taken once, at construction. A later setAppFolder does not reach an
// existing setting, so the override has to be in place before the object is made.
BaseSetting::BaseSetting(QObject* parent)
    : QObject(parent)
    , appDir(appFolder())
{
}

BaseSetting::~BaseSetting() = default;

void BaseSetting::setIncidentLux(float v) { incidentLux = v; }
void BaseSetting::setBarHeight(float v) { barHeight = v; }
void BaseSetting::setLenChartDis(float v) { lenChartDis = v; }
void BaseSetting::setSpaceLen(float v) { spaceLen = v; }
void BaseSetting::setPixelType(int v) { pixelType = v; }
void BaseSetting::setUnit(int v) { unit = v; }
void BaseSetting::setCamera(QString v) { camera = v; }
void BaseSetting::setShotTime(float v) { shotTime = v; }
void BaseSetting::setAperture(float v) { aperture = v; }
void BaseSetting::setIsoSpeed(QString v) { isoSpeed = v; }

// The signal goes out on every call, even when the value is unchanged; a directly connected slot
// that sets the value again would recurse.
void BaseSetting::setDensityType(int v)
{
    densityType = v;
    emit densityTypeChanged();
}

void BaseSetting::setColorType(int v)
{
    colorType = v;
    emit colorTypeChanged();
}

// The order matters: doExtra already sees the new profile, and listeners of profileChanged see
// whatever doExtra derived from it. A null profile is accepted, and the methods that use it test
// for it. The object is not owned, so it has to outlive its use here.
void BaseSetting::setprofile(QObject* pProfile)
{
    profile = pProfile;
    doExtra();
    emit profileChanged();
}

void BaseSetting::setImgPath(QString v)
{
    imgPath = v;
    emit imgPathChanged();
}

void BaseSetting::setGamma(float v)
{
    gamma = v;
    emit gammaChanged();
}

void BaseSetting::setContrast(float v)
{
    contrast = v;
    emit contrastChanged();
}

// isSharedWith compares storage, not contents: the assignment is skipped only when both lists
// already share the same data. Two equal lists with separate storage are still assigned.
void BaseSetting::setBackDensityFile(const QStringList& list)
{
    if (!backDensityFile.isSharedWith(list))
        backDensityFile = list;
}

// Empty defaults, so a concrete kind overrides only the hooks it needs; loadSpecial and
// saveSpecial, by contrast, are mandatory.
void BaseSetting::doExtra() {}
void BaseSetting::inputDensityFromDefault() {}
void BaseSetting::inputStdColorFromDefault() {}

// Returns an existing root whatever its tag is; the tag is checked in read. During save the root
// is already in the document when saveSpecial runs, so a hook calling this gets that one and not a
// second root.
QDomElement BaseSetting::rootOf(QDomDocument& doc)
{
    QDomElement root = doc.documentElement();
    if (root.isNull()) {
        root = doc.createElement(QStringLiteral("tarvo_root"));
        doc.appendChild(root);
    }
    return root;
}

// ---------------------------------------------------------------------------
// Density and colour text files

bool BaseSetting::readDensityFile(const QString& path, QVector<float>& out, QString* why)
{
    QFile file(path);
    QString refused;
    // The check comes first, so a refused path is not opened. If REFUSED is still empty
    // afterwards, it was the opening that failed, and the log takes the reason from the file
    // object instead.
    if (!checkUserFile(path, kMaxTextFileBytes, &refused) || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logBoth(LOG_ERROR, refused.isEmpty() ? file.errorString() : refused);
        if (why) {
            *why = userFileProblem(path, kMaxTextFileBytes);
            // An empty problem text means the path itself is acceptable and only the opening
            // failed, so the general "file open" text is used and WHY is not left empty.
            if (why->isEmpty())
                *why = errorText(TARVO_ERROR_FILE_OPEN);
        }
        return false;
    }
    // Filled apart from OUT, so that a file refused further down leaves the caller's list as it
    // was.
    QVector<float> values;
    bool anyNumber = false;
    for (const QString& line : readTextLines(file)) {
        // The header of a density file the grey dialog imports ("rows:1
        // cols:12", "data(density):") names the layout, not a value.
        const QString head = line.trimmed().toLower();
        // Header lines are matched after trimming and lower-casing, so "  Rows:1 cols:12" is
        // skipped too. A file with that line, "data(density):", "0.05" and "0.20" yields two
        // values.
        if (head.startsWith(QLatin1String("rows:")) || head.startsWith(QLatin1String("cols:"))
            || head.startsWith(QLatin1String("data(density)")))
            continue;
        values.append(floatFromText(line));
        // A single numeric line is enough to accept the file. This test is what tells a real
        // density list from a text file that merely parses into values.
        anyNumber = anyNumber || isNumberText(line);
    }
    file.close();
    if (!anyNumber) {
        if (why)
            *why = tr("%1 holds no numbers").arg(path);
        return false;
    }
    out = values;
    return true;
}

// Works like readDensityFile but knows no header lines: each line read gives one colour, which
// keeps the list position equal to the patch position.
bool BaseSetting::readColorFile(const QString& path, QVector<cv::Scalar>& out, int* tooMany, QString* why)
{
    QFile file(path);
    QString refused;
    if (!checkUserFile(path, kMaxTextFileBytes, &refused) || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logBoth(LOG_ERROR, refused.isEmpty() ? file.errorString() : refused);
        if (why) {
            *why = userFileProblem(path, kMaxTextFileBytes);
            if (why->isEmpty())
                *why = errorText(TARVO_ERROR_FILE_OPEN);
        }
        return false;
    }
    QVector<cv::Scalar> values;
    int wide = 0;
    bool anyNumber = false;
    // Lines "255,0,0,0" and "1,2,3,4,5" give two colours and a WIDE count of 1; the second colour
    // keeps its first four fields.
    for (const QString& line : readTextLines(file)) {
        bool more = false;
        values.append(colorFromText(line, &more));
        if (more)
            ++wide;
        for (const QString& field : line.split(QLatin1Char(',')))
            anyNumber = anyNumber || isNumberText(field);
    }
    file.close();
    if (!anyNumber) {
        if (why)
            *why = tr("%1 holds no numbers").arg(path);
        return false;
    }
    out = values;
    // The count is handed over only on success. A caller that reads it after a failure finds its
    // own starting value.
    if (tooMany)
        *tooMany = wide;
    return true;
}

// Loads densities from a file the user chose. When the file is refused, the source type goes back
// to 0 and densityFailedChanged is emitted, while the previous densities stay in place.
void BaseSetting::inputDensity(QString szImgPath)
{
    FUNCTION_TRACE;
    // Looked at before it is opened: a FIFO or a device is named, not read.
    const QString refused = userFileProblem(szImgPath, kMaxTextFileBytes);
    if (!refused.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("density file refused: %1").arg(refused));
        notifyCritical(tr("Error"), refused);
        densityType = 0;
        emit densityFailedChanged();
        return;
    }
    QVector<float> values;
    QString why;
    // Catches what the check above cannot see: a file that passes it but does not open, or one
    // that holds no numbers.
    if (!readDensityFile(szImgPath, values, &why)) {
        logBoth(LOG_ERROR, QStringLiteral("density file refused: %1").arg(why));
        notifyCritical(tr("Error"), why);
        densityType = 0;
        emit densityFailedChanged();
        return;
    }
    densities = values;

    if (profile && profile->property("type").toInt() == kDynamicRangeFamily) {
        // Keep a back-up copy "<type>_<index>_<source>.csv" in the application
        // folder so that the density set can be chosen again later.
        const QString source = szImgPath.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('/'), -1);
        // SOURCE is the last path element up to the dot, so "/data/step.csv" with type 2 and index
        // 5 gives "2_5_step.csv". checkBackDensity and inputBackDensity rely on exactly this
        // pattern; change all three together.
        const QString backName = QStringLiteral("%1_%2_%3.csv")
                                     .arg(profile->property("type").toInt())
                                     .arg(profile->property("index").toInt())
                                     .arg(source);
        bool written = false;
        const QString backPath = appDir + QLatin1Char('/') + backName;
        // The source part comes from a path the user chose, so both the name and the resulting
        // path are checked before writing. If either check fails, WRITTEN stays false and the same
        // error is shown as for a failed write.
        if (isSafeName(source) && pathStaysInside(appDir, backPath)) {
            QByteArray bytes;
            // One value per line, the form readDensityFile reads back. Six significant digits are
            // kept, so 0.1234567 is stored as 0.123457.
            for (float d : densities)
                bytes += QStringLiteral("%1\n").arg(double(d), 0, 'g', 6).toUtf8();
            written = saveFileContents(backPath, bytes);
        }
        if (!written) {
            logBoth(LOG_ERROR, QStringLiteral("create density file failed: %1").arg(backName));
            notifyCritical(tr("Error"), tr("create density file failed!"));
            return;
        }
    }
    notifyInformation(tr("Tip"), tr("Density loaded ok!!"));
    emit densityOKChanged();
}

// The colour counterpart of inputDensity: a refused file sets the source type to 0 and keeps the
// previous colours. No back-up copy is made, and success is told by the signal alone, without a
// message box.
void BaseSetting::inputStdColor(QString szImgPath)
{
    FUNCTION_TRACE;
    const QString refused = userFileProblem(szImgPath, kMaxTextFileBytes);
    if (!refused.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("colour file refused: %1").arg(refused));
        notifyCritical(tr("Error"), refused);
        colorType = 0;
        emit stdColorFailedChanged();
        return;
    }
    QVector<cv::Scalar> values;
    int tooMany = 0;
    QString why;
    if (!readColorFile(szImgPath, values, &tooMany, &why)) {
        logBoth(LOG_ERROR, QStringLiteral("colour file refused: %1").arg(why));
        notifyCritical(tr("Error"), why);
        colorType = 0;
        emit stdColorFailedChanged();
        return;
    }
    // One assertion line for every line that held more than four fields.
    for (int i = 0; i < tooMany; ++i)
        assertLine("colorList.size() <= 4", __PRETTY_FUNCTION__, __FILE__, __LINE__);
    stdColors = values;
    emit stdColorOKChanged();
}

QString BaseSetting::profileChartFile(const char* key, const char* notSetLog, TARVORETURN notSetCode,
                                     TARVORETURN missingCode, void (BaseSetting::*failed)())
{
    if (!profile) {
        logBoth(LOG_DEBUG, QStringLiteral("profile not set"));
        return QString();
    }
    // A profile without a property of this name gives an empty text too, so a missing property and
    // an empty one are both handled as "not set".
    const QString name = profile->property(key).toString();
    if (name.isEmpty()) {
        Logger::instance()->logToFile(LOG_ERROR, "%s", notSetLog);
        notifyCritical(tr("Error"), errorText(notSetCode));
        emit (this->*failed)();
        return QString();
    }
    // A profile of type 2 that names "a.csv" leads to <appDir>/Charts/2/a.csv.
    const QString path = QStringLiteral("%1/%2/%3/%4").arg(appDir, QStringLiteral("Charts"))
                             .arg(profile->property("type").toInt()).arg(name);
    const UserFileRefusal refusal = userFileRefusal(path, kMaxTextFileBytes);
    // A missing file is told apart from the other refusals because each caller has its own message
    // code for it; the others are described by the refusal text.
    if (refusal == UserFileRefusal::Missing) {
        reportLoadFailure(missingCode, failed);
        return QString();
    }
    if (refusal != UserFileRefusal::None) {
        reportLoadFailure(userFileRefusalText(path, refusal), failed);
        return QString();
    }
    return path;
}

void BaseSetting::reportLoadFailure(TARVORETURN code, void (BaseSetting::*failed)())
{
    reportLoadFailure(errorText(code), failed);
}

// The one place where profile and back-up loads report a failure. FAILED is a pointer to the
// signal to emit, so densities and colours share this code; the signal goes out after the message
// call has returned.
void BaseSetting::reportLoadFailure(const QString& text, void (BaseSetting::*failed)())
{
    ASSERT(0);
    notifyCritical(tr("Error"), text);
    emit (this->*failed)();
}

void BaseSetting::inputDenstyFromProfile()
{
    FUNCTION_TRACE;
    const QString path = profileChartFile("density", "密度文件没有设置", TARVO_ERROR_DENSITY_NOT_SET,
                                          TARVO_ERROR_DENSITY_FILE_MISSING, &BaseSetting::densityFailedChanged);
    // An empty path needs no further report: profileChartFile has already shown the error and
    // emitted the signal, or there is no profile to load from.
    if (path.isEmpty())
        return;
    QVector<float> values;
    QString why;
    if (!readDensityFile(path, values, &why)) {
        reportLoadFailure(why, &BaseSetting::densityFailedChanged);
        return;
    }
    densities = values;
    notifyInformation(tr("Tip"), tr("Density loaded ok!!"));
    emit densityOKChanged();
}

void BaseSetting::inputStdColorFromProfile()
{
    FUNCTION_TRACE;
    const QString path = profileChartFile("stdColor", "标准颜色文件没有设置", TARVO_ERROR_STD_COLOR_NOT_SET,
                                          TARVO_ERROR_STD_COLOR_FILE_MISSING, &BaseSetting::stdColorFailedChanged);
    if (path.isEmpty())
        return;
    QVector<cv::Scalar> values;
    QString why;
    // No counter is passed, so lines with more than four fields are cut to four without being
    // counted, unlike in inputStdColor.
    if (!readColorFile(path, values, nullptr, &why)) {
        reportLoadFailure(why, &BaseSetting::stdColorFailedChanged);
        return;
    }
    stdColors = values;
    notifyInformation(tr("Tip"), tr("Stdandard Color loaded ok!!"));
    emit stdColorOKChanged();
}

// Lists the back-up copies that belong to the current profile. With no profile, or one of another
// type, the list is left as it is.
void BaseSetting::checkBackDensity()
{
    FUNCTION_TRACE;
    if (!profile || profile->property("type").toInt() != kDynamicRangeFamily)
        return;
    // Cleared before the scan, so repeated calls do not add the same names again.
    backDensityFile.clear();
    // Back-up files are named "<type>_<index>_<source>.csv"; the whole
    // "<type>_<index>_" prefix is compared, so chart 1 never lists chart 12's.
    const QString prefix = QStringLiteral("%1_%2_").arg(profile->property("type").toInt())
                               .arg(profile->property("index").toInt());
    // Sorting by name gives the list a steady order; the index passed to inputBackDensity is a
    // position in it.
    const QFileInfoList files = QDir(appDir).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        const QString fileName = info.fileName();
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        if (dot < 0 || fileName.mid(dot) != QLatin1String(".csv") || fileName.length() < 6)
            continue;
        // A dot right after the prefix would mean an empty source name, as in "2_1_.csv", and is
        // skipped.
        if (!fileName.startsWith(prefix) || dot <= prefix.length())
            continue;
        // Keeps only the source part: with prefix "2_1_", the file "2_1_step.csv" has its dot at
        // 8, so four characters from position 4 give "step".
        backDensityFile.append(fileName.mid(prefix.length(), dot - prefix.length()));
    }
}

// Loads the back-up at position INDEX of the current list. The file name is rebuilt from the
// profile's type and index at this moment, so the list has to come from the same profile. Success
// is silent; only failures show a message and emit a signal.
void BaseSetting::inputBackDensity(int index)
{
    // A choice that names no back-up file fails with a message: the page
    // would otherwise report it as loaded.
    if (index < 0 || index >= backDensityFile.size() || !profile) {
        logBoth(LOG_ERROR, QStringLiteral("back-up density %1 not listed").arg(index));
        reportLoadFailure(TARVO_ERROR_DENSITY_NOT_SET, &BaseSetting::densityFailedChanged);
        return;
    }
    const QString entry = backDensityFile.at(index);
    // The list can also be set from outside through setBackDensityFile, so an entry is checked
    // again before it becomes part of a path.
    if (!isSafeName(entry)) {
        logBoth(LOG_ERROR, QStringLiteral("back-up density name not allowed: %1").arg(entry));
        reportLoadFailure(TARVO_ERROR_DENSITY_NOT_SET, &BaseSetting::densityFailedChanged);
        return;
    }
    const QString path = appDir + QLatin1Char('/')
        + QStringLiteral("%1_%2_%3.csv").arg(profile->property("type").toInt())
              .arg(profile->property("index").toInt()).arg(entry);
    const UserFileRefusal refusal = userFileRefusal(path, kMaxTextFileBytes);
    if (refusal == UserFileRefusal::Missing) {
        reportLoadFailure(TARVO_ERROR_DENSITY_FILE_MISSING, &BaseSetting::densityFailedChanged);
        return;
    }
    QVector<float> values;
    QString why;
    // The file is read only when nothing was refused, since the second operand is otherwise not
    // evaluated. WHY is therefore filled only by the read, and the next statement picks the text
    // that applies.
    if (refusal != UserFileRefusal::None || !readDensityFile(path, values, &why)) {
        reportLoadFailure(refusal != UserFileRefusal::None ? userFileRefusalText(path, refusal) : why,
                          &BaseSetting::densityFailedChanged);
        return;
    }
    densities = values;
}

// ---------------------------------------------------------------------------
// Settings file

QString BaseSetting::settingsFilePath(const QString& szImgName, const QString& szRoiFileName) const
{
    // Both names become path elements, so both are checked. The empty result is the signal save
    // and read test for.
    if (!isSafeName(szImgName) || !isSafeName(szRoiFileName))
        return QString();
    const QString folder = QStringLiteral("%1/%2/%3").arg(appDir, QStringLiteral("Charts")).arg(kCustomFamily);
    // Each image has its own folder: image "a" with region "r1" gives <appDir>/Charts/8/a/r1.xml.
    const QString imgDir = QStringLiteral("%1/%2").arg(folder, szImgName);
    return QStringLiteral("%1/%2.xml").arg(imgDir, szRoiFileName);
}

// Builds the whole document in memory before touching the file. A negative result means nothing
// was saved; otherwise the result of saveSpecial is passed on.
TARVORETURN BaseSetting::save(QString szImgName, QString szRoiFileName)
{
    const QString path = settingsFilePath(szImgName, szRoiFileName);
    if (path.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("settings file name not allowed: %1/%2").arg(szImgName, szRoiFileName));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const QString imgDir = QFileInfo(path).absolutePath();
    QString why;
    // Tested before mkpath, so a path that leads outside the application folder does not get
    // folders created for it either.
    if (!pathStaysInside(appDir, path, &why)) {
        logBoth(LOG_ERROR, QStringLiteral("settings file not written: %1").arg(why));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (!isDir(imgDir))
        QDir().mkpath(imgDir);

    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("tarvo_root"));
    doc.appendChild(root);

    QDomElement section;
    for (const SettingField& f : kFields) {
        // A new section starts whenever the name differs from the previous row's. Rows of one
        // section must therefore stand together in kFields; a stray row would open a second
        // element of the same name.
        if (section.isNull() || section.tagName() != QLatin1String(f.section)) {
            section = doc.createElement(QLatin1String(f.section));
            root.appendChild(section);
        }
        section.appendChild(fieldElement(doc, f, *this));
    }

    // Called after the common sections are in the document, so the kind's own part follows them in
    // the file.
    const TARVORETURN hr = saveSpecial(doc);
    if (hr < 0) {
        // The kind could not describe itself: the file on disk stays as it was.
        qDebug() << "hr = " << hr;
        ASSERT(hr >= 0);
        return hr;
    }

    if (!saveFileContents(path, doc.toString(4).toUtf8(), &why)) {
        logBoth(LOG_ERROR, QStringLiteral("write settings file failed: %1").arg(why));
        return TARVO_ERROR_FAILED;
    }
    return hr;
}

// Restores the setting in stages: locate, check size and depth, parse, check the kind, then
// assign. A refusal in any of these stages returns before a member is changed.
TARVORETURN BaseSetting::read(QString szImgName, QString szRoiFileName)
{
    const QString path = settingsFilePath(szImgName, szRoiFileName);
    if (path.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("settings file name not allowed: %1/%2").arg(szImgName, szRoiFileName));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (!isDir(QFileInfo(path).absolutePath())) {
        logBoth(LOG_ERROR, QStringLiteral("dir not exist"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (!isFileExist(path)) {
        logBoth(LOG_ERROR, QStringLiteral("xml file not exist"));
        return TARVO_ERROR_FAILED;
    }
    QFile file(path);
    // Only a regular file is opened; its size is refused with a message below.
    QString refused;
    if (!checkUserFile(path, std::numeric_limits<qint64>::max(), &refused)) {
        logBoth(LOG_ERROR, QStringLiteral("settings file refused: %1").arg(refused));
        return TARVO_ERROR_FAILED;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logBoth(LOG_ERROR, QStringLiteral("open settings file failed: %1").arg(path));
        return TARVO_ERROR_FAILED;
    }
    // The size is known before readAll, so an oversized file is not loaded into memory.
    // settingsFileProblem tests it again on the bytes actually read.
    if (file.size() > kMaxSettingsBytes) {
        logBoth(LOG_ERROR, QStringLiteral("settings file refused: %1 is larger than %2 bytes").arg(path).arg(kMaxSettingsBytes));
        notifyCritical(tr("Error"), tr("Settings file %1 refused: larger than %2 bytes").arg(path).arg(kMaxSettingsBytes));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // Must stay ahead of setContent, which is the recursive parse that the depth limit protects.
    const QString problem = settingsFileProblem(bytes);
    if (!problem.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("settings file refused: %1 (%2)").arg(path, problem));
        notifyCritical(tr("Error"), tr("Settings file %1 refused: %2").arg(path, problem));
        return TARVO_ERROR_INVALID_PARAM;
    }
    QDomDocument doc;
    QString error;
    int line = 0, column = 0;
    const bool parsed = doc.setContent(bytes, &error, &line, &column);
    // Well-formed XML with another root element is refused as well; the log then says "no
    // tarvo_root" in place of a parser message.
    if (!parsed || doc.documentElement().tagName() != QLatin1String("tarvo_root")) {
        logBoth(LOG_ERROR, QStringLiteral("settings file not readable: %1 (line %2, column %3: %4)")
                               .arg(path).arg(line).arg(column).arg(parsed ? QStringLiteral("no tarvo_root") : error));
        return TARVO_ERROR_FAILED;
    }

    // Gather everything first; members change only once the file is known good.
    const std::vector<std::optional<QStringList>> texts = fieldTexts(doc);
    // The kind is compared in a pass of its own, before anything is assigned. A setting of kind 1
    // given a file of kind 2 returns here unchanged. A file that names no kind is accepted.
    for (int i = 0; i < kFieldCount; ++i) {
        if (!texts[size_t(i)] || !isKindField(kFields[i]))
            continue;
        // A file of another kind never turns this setting into that kind.
        const int kind = intFromText(texts[size_t(i)]->value(0));
        if (kind != nSetType) {
            logBoth(LOG_ERROR, QStringLiteral("settings file %1 holds kind %2, not kind %3")
                                   .arg(path).arg(kind).arg(nSetType));
            return TARVO_ERROR_INVALID_PARAM;
        }
    }
    // Fields the file does not name keep their present values. The values go straight into the
    // members, not through the setters, so no change signals are emitted here.
    for (int i = 0; i < kFieldCount; ++i) {
        if (texts[size_t(i)] && !isKindField(kFields[i]))
            assignField(kFields[i], *texts[size_t(i)], *this);
    }

    // A file without a "special" section is valid and gives TARVO_OK. When there is one, the hook
    // runs after the common fields are assigned and can use them, and its result becomes the
    // result of the read.
    const bool hasSpecial = !doc.documentElement().firstChildElement(QStringLiteral("special")).isNull();
    TARVORETURN result = TARVO_OK;
    if (hasSpecial)
        result = loadSpecial(doc);
    return result;
}
