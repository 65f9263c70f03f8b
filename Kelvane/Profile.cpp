/*
 * Follows the chosen chart through its family's INI catalogue. setType() opens the catalogue of a
 * family, update() then clears the chart fields and getValueOfIndex() fills them from the group
 * with the chart's name, so a family has to be opened before a chart is applied. save() and
 * removeCustom() change the custom family on disk through separate settings objects and afterwards
 * sync the open catalogue, which all these methods share through m_pSettings.
 */
#include "Profile.h"

#include "AppFolder.h"
#include "ImageFileCheck.h"
#include "UserFile.h"

#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "SafeSave.h"
#include "TextValue.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

using namespace kelvane;

namespace {

// Names the folder Charts/8 and is also the type value that save() writes for a custom chart.
const int kCustomFamily = 8;

// Display names of the test numbers (translated in the Profile context).
const char* const kTestNames[] = {
    QT_TRANSLATE_NOOP("Profile", "楔形线测试"),
    QT_TRANSLATE_NOOP("Profile", "SFR测试"),
    QT_TRANSLATE_NOOP("Profile", "LOG测试"),
    QT_TRANSLATE_NOOP("Profile", "动态范围"),
    QT_TRANSLATE_NOOP("Profile", "24色"),
    QT_TRANSLATE_NOOP("Profile", "灰阶"),
    QT_TRANSLATE_NOOP("Profile", "白平衡"),
    QT_TRANSLATE_NOOP("Profile", "畸变"),
    QT_TRANSLATE_NOOP("Profile", "西门子星"),
    QT_TRANSLATE_NOOP("Profile", "eSFR"),
    QT_TRANSLATE_NOOP("Profile", "SFRplus"),
    QT_TRANSLATE_NOOP("Profile", "dot pattern"),
    QT_TRANSLATE_NOOP("Profile", "视场角(Fov)"),
};
// Thirteen names give the valid numbers 0 to 12. getValueOfIndex() holds the upper bound 12 as a
// literal, so a new test needs both places changed.
const int kTestCount = int(sizeof(kTestNames) / sizeof(kTestNames[0]));

// A catalogue value as text: the INI reader turns "1,3" into a list.
QString iniText(const QVariant& value)
{
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// The object gets no parent, so the caller must delete it. The codec is set before any value is
// read, as non-ASCII names would otherwise be decoded wrongly.
QSettings* openCatalogue(const QString& path)
{
    QSettings* s = new QSettings(path, QSettings::IniFormat);
    s->setIniCodec("UTF-8");
    return s;
}

} // namespace

Profile::Profile(QObject* parent)
    : QObject(parent)
    , appDir(appFolder())
{
    // init() leaves customChoice and version alone, hence the separate assignments after it.
    init();
    customChoice = 0;
    version = QStringLiteral("2.5.16");
}

Profile::~Profile()
{
    delete m_pSettings;
}

QString Profile::testName(int n)
{
    if (n < 0 || n >= kTestCount)
        return QString();
    // The table only marks the strings for translation; tr() looks them up on each call, so the
    // result follows the language installed at that moment.
    return tr(kTestNames[n]);
}

QString Profile::familyDir(int family) const
{
    return QDir(appDir).filePath(QStringLiteral("Charts/%1").arg(family));
}

// Emits no signals and keeps m_pSettings, appDir, customChoice and version. update() relies on
// this: the catalogue must still be open after the reset.
void Profile::init()
{
    type = -1;
    index = -1;
    action = -1;
    patchType = -1;
    test.clear();
    models.clear();
    name.clear();
    density.clear();
    patches.clear();
    stdColor.clear();
    imageName.clear();
    bImplement = true;
    densityType = 0;
}

void Profile::setType(int newType)
{
    if (newType == type)
        return;
    // init() sets type to -1, so the new number has to be stored after it.
    init();
    type = newType;
    const QString path = QDir(familyDir(newType)).filePath(QStringLiteral("config.ini"));
    qDebug() << "Profile catalogue:" << path;
    if (isFileExist(path)) {
        delete m_pSettings;
        m_pSettings = openCatalogue(path);
        emit typeChanged();
    } else {
        ASSERT(0);
    }
}

void Profile::setIndex(int idx)
{
    index = idx;
    if (!m_pSettings)
        ASSERT(m_pSettings);
    emit indexChanged();
}

void Profile::setAction(int a)
{
    action = a;
    emit actionChanged();
}

void Profile::setTest(QVariantList testModel)
{
    test = testModel;
    emit testChanged();
}

void Profile::setName(QString szName) { name = szName; }

void Profile::setDensity(QString szDensity)
{
    density = szDensity;
    emit densityChanged();
}

void Profile::setPatches(QString szPatches)
{
    patches = szPatches;
    emit patchesChanged();
}

void Profile::setPatchType(int pt)
{
    patchType = pt;
    emit patchTypeChanged();
}

void Profile::setBImplement(bool b) { bImplement = b; }

void Profile::setDensityType(int dt) { densityType = dt; }

void Profile::setStdColor(QString sc) { stdColor = sc; }

void Profile::setCustomChoice(int choice) { customChoice = choice; }

void Profile::setImageName(QString szImgName)
{
    imageName = szImgName;
    emit imageNameChanged();
}

// The test numbers, in the same order as the display names in test.
QVariantList Profile::modelList() { return models; }

void Profile::update(QString szName)
{
    // A key missing from the new group would otherwise keep the previous chart's value. The reset
    // also stops the test lists from growing, as getValueOfIndex() appends to them.
    init();
    logBoth(LOG_DEBUG, QStringLiteral("\n================================================\n now start applying %1 test charts")
                           .arg(szName));
    getValueOfIndex(szName);
    // The loader writes the fields directly without their change signals; this one signal tells
    // listeners to read them again. It is also sent when no group matched, with the fields at
    // their defaults.
    emit updateOk();
}

void Profile::getValueOfIndex(QString szName)
{
    if (!m_pSettings) {
        logBoth(LOG_ERROR, QStringLiteral("set obj not set"));
        return;
    }
    // Groups and keys are listed relative to the current group, so the settings object must be at
    // its root here.
    const QStringList groups = m_pSettings->childGroups();
    for (const QString& group : groups) {
        qDebug() << szName << group;
        // The name has to match exactly, including case.
        if (group != szName)
            continue;
        imageName = group;
        m_pSettings->beginGroup(group);
        const QStringList keys = m_pSettings->childKeys();
        for (const QString& key : keys) {
            const QVariant value = m_pSettings->value(key);
            const QString text = iniText(value);
            if (key == QLatin1String("type")) {
                type = intFromText(text);
            } else if (key == QLatin1String("index")) {
                index = intFromText(text);
            } else if (key == QLatin1String("action")) {
                action = intFromText(text);
                qDebug() << "action" << action;
            } else if (key == QLatin1String("name")) {
                name = text;
                qDebug() << "name" << name;
            } else if (key == QLatin1String("density")) {
                density = text;
                qDebug() << "density" << density;
            } else if (key == QLatin1String("patches")) {
                patches = text;
                qDebug() << "patches" << patches;
            } else if (key == QLatin1String("patchType")) {
                patchType = intFromText(text);
                qDebug() << "patchType" << patchType;
            } else if (key == QLatin1String("bImplement")) {
                bImplement = value.toBool();
            } else if (key == QLatin1String("densityType")) {
                densityType = intFromText(text);
            } else if (key == QLatin1String("stdColor")) {
                stdColor = text;
            } else if (key == QLatin1String("test")) {
                // An empty entry offers no tests and leaves both lists as they are.
                if (text.isEmpty())
                    continue;
                const QStringList parts = text.split(QLatin1Char(','));
                qDebug() << "test" << parts;
                for (const QString& part : parts) {
                    // The text 1,3 appends 1 and 3 to models and the names of the SFR and dynamic
                    // range tests to test, keeping both lists parallel.
                    const int n = intFromText(part);
                    if (n < 0 || n > 12) {
                        ASSERT(0);
                        // The settings object outlives this call. Leaving without endGroup() would
                        // make the next childGroups() look inside this chart's group and find no
                        // charts.
                        m_pSettings->endGroup();
                        return;
                    }
                    models.append(n);
                    test.append(testName(n));
                }
            } else {
                ASSERT(0);
            }
        }
        m_pSettings->endGroup();
    }
}

bool Profile::save(QString imgPath)
{
    if (!isFileExist(imgPath)) {
        logBoth(LOG_ERROR, QStringLiteral("image path not right"));
        return false;
    }
    const QString family = familyDir(kCustomFamily);
    if (!isDir(family)) {
        logBoth(LOG_ERROR, QStringLiteral("path not exist"));
        return false;
    }
    // For D:/a/chart.v2.png the file name is chart.v2.png and the chart name is chart, the part
    // before the first dot. removeCustom() cuts names the same way to find the picture again.
    const QString fileName = imgPath.section(QLatin1Char('/'), -1);
    const QString chartName = fileName.section(QLatin1Char('.'), 0, 0);
    // The copy lands beside the catalogue: a name that is no single path
    // element, or that is the catalogue's own, is refused.
    if (!isSafeName(fileName) || !isSafeName(chartName)
        || fileName.compare(QLatin1String("config.ini"), Qt::CaseInsensitive) == 0) {
        logBoth(LOG_ERROR, QStringLiteral("custom chart name not allowed: %1").arg(fileName));
        return false;
    }
    const QString dest = QDir(family).filePath(fileName);
    Logger::instance()->logToConsole(LOG_DEBUG, "image Path: %s ; image name:%s", dest.toUtf8().constData(),
                                     chartName.toUtf8().constData());

    // Copy through a temporary file: an existing copy is replaced only once
    // the new one is complete, and never through a link out of the folder.
    const QString iniPath = QDir(family).filePath(QStringLiteral("config.ini"));
    QString why;
    // Both targets are checked before either is written, so a refusal leaves the picture and the
    // catalogue untouched.
    if (!pathStaysInside(appDir, dest, &why) || !pathStaysInside(appDir, iniPath, &why)) {
        logBoth(LOG_ERROR, QStringLiteral("custom chart not saved: %1").arg(why));
        return false;
    }
    QByteArray bytes;
    // The picture is read completely, within the size limit, before the destination is written; a
    // failed read skips the write, and why then holds the reason.
    const bool copied = readUserFile(imgPath, kMaxImageFileBytes, &bytes, &why) && saveFileContents(dest, bytes, &why);
    if (!copied) {
        logBoth(LOG_ERROR, QStringLiteral("copy image to chart path failed!! %1").arg(why));
        return false;
    }

    // The group is written after the picture, so a failed copy adds no catalogue entry.
    const bool listed = saveIniSettings(iniPath, "UTF-8", [&](QSettings& settings) {
        settings.beginGroup(chartName);
        // An empty key inside a group removes all keys of that group, so saving a chart again
        // leaves just its type.
        settings.remove(QString());
        settings.setValue(QStringLiteral("type"), kCustomFamily);
        settings.endGroup();
    }, &why);
    if (!listed) {
        logBoth(LOG_ERROR, QStringLiteral("open ini file failed!!! %1").arg(why));
        return false;
    }
    // The catalogue was changed through another settings object; sync() makes the open one pick
    // that up.
    if (m_pSettings)
        m_pSettings->sync();
    return true;
}

bool Profile::removeCustom(QString szImgName)
{
    FUNCTION_TRACE;
    // The name becomes part of a path that is deleted recursively, so it is checked before
    // anything else.
    if (!isSafeName(szImgName)) {
        logBoth(LOG_ERROR, QStringLiteral("custom chart name not allowed: %1").arg(szImgName));
        return false;
    }
    // A declined question returns false, just like a failure, with nothing deleted.
    if (!notifyQuestion(tr("Tip"), tr("删除定制图卡 %1 及其 ROI 和设置文件吗？").arg(szImgName)))
        return false;

    const QString family = familyDir(kCustomFamily);
    const QString folder = QDir(family).filePath(szImgName);
    const QFileInfo folderInfo(folder);
    // Collects failures so that one failed step does not stop the remaining ones.
    bool ok = true;
    // Links are tested first because isDir() follows them and would also be true for a link to a
    // folder.
    if (folderInfo.isSymLink()) {
        // Only the link itself belongs to the chart, never what it points to.
        ok = QFile::remove(folder);
    } else if (folderInfo.isDir()) {
        ok = QDir(folder).removeRecursively();
    }

    const QString iniPath = QDir(family).filePath(QStringLiteral("config.ini"));
    if (isFileExist(iniPath)) {
        QString why;
        if (!pathStaysInside(appDir, iniPath, &why)
            || !saveIniSettings(iniPath, "UTF-8", [&](QSettings& settings) { settings.remove(szImgName); }, &why)) {
            logBoth(LOG_ERROR, QStringLiteral("catalogue not written: %1").arg(why));
            ok = false;
        }
        if (m_pSettings)
            m_pSettings->sync();
    } else {
        logBoth(LOG_ERROR, QStringLiteral("ini obje not right"));
    }

    // Hidden and system files are listed too, since a plain file listing would pass over a picture
    // with such an attribute.
    const QFileInfoList entries = QDir(family).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString fileName = entry.fileName();
        Logger::instance()->logToConsole(LOG_DEBUG, "image name: %s", fileName.toUtf8().constData());
        // A chart named config would otherwise match the catalogue file and delete it.
        if (fileName == QLatin1String("config.ini"))
            continue;
        // Deletes every file whose name up to the first dot is the chart name: chart.png and
        // chart.v2.png both belong to chart.
        if (fileName.section(QLatin1Char('.'), 0, 0) == szImgName) {
            if (!QFile::remove(entry.filePath()))
                ok = false;
        }
    }
    if (!ok) {
        logBoth(LOG_ERROR, QStringLiteral("remove custom chart failed: %1").arg(szImgName));
    }
    return ok;
}
