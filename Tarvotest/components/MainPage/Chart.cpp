/*
 * Supplies the main window with family names, sample pictures and file paths, and launches the
 * tester. Choosing a type runs loadCharts, which scans the folder of that number through
 * picturesIn and replaces m_charts before chartsChanged tells QML to read it. The name list is
 * rebuilt from a fixed table at each getTypeList call. picturesIn is static and keeps no state, so
 * Advertisement uses it as well.
 */
#include "Chart.h"

#include "AppFolder.h"
#include "MainPage/Translator.h"

#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <iterator>

namespace {

// Family names, in family order (translated in the Chart context).
const char* const kFamilyNames[] = {
    QT_TRANSLATE_NOOP("Chart", "分辨率测试卡"),
    QT_TRANSLATE_NOOP("Chart", "综合性测试卡"),
    QT_TRANSLATE_NOOP("Chart", "动态范围测试卡"),
    QT_TRANSLATE_NOOP("Chart", "灰阶测试卡"),
    QT_TRANSLATE_NOOP("Chart", "畸变测试卡"),
    QT_TRANSLATE_NOOP("Chart", "颜色还原测试卡"),
    QT_TRANSLATE_NOOP("Chart", "白平衡测试卡"),
    QT_TRANSLATE_NOOP("Chart", "视场角测试卡"),
    QT_TRANSLATE_NOOP("Chart", "定制测试卡"),
};

} // namespace

Chart::Chart(QObject* parent)
    : QObject(parent)
{
}

QVariantList Chart::getTypeList()
{
    m_typeList.clear();
    for (int i = 0; i < int(std::size(kFamilyNames)); ++i) {
        const QString name = familyName(i);
        qDebug().noquote() << name;
        if (!name.isEmpty())
            m_typeList.append(name);
    }
    return m_typeList;
}

QString Chart::familyName(int index) const
{
    if (index < 0 || index >= int(std::size(kFamilyNames)))
        return QString();
    // Translated at each call, so a name fetched after a language switch comes out in the new
    // language; the table holds only the untranslated keys.
    return tr(kFamilyNames[index]);
}

void Chart::setTypeList(QVariantList types) { m_typeList = types; }

void Chart::setCharts(QVariantList charts) { m_charts = charts; }

void Chart::setType(int nType)
{
    m_type = nType;
    loadCharts();
    emit chartsChanged();
}

const QStringList& Chart::pictureSuffixes()
{
    static const QStringList suffixes = {QStringLiteral(".jpg"), QStringLiteral(".JPG"), QStringLiteral(".bmp"),
                                         QStringLiteral(".BMP"), QStringLiteral(".png"), QStringLiteral(".PNG")};
    return suffixes;
}

QVariantList Chart::picturesIn(const QString& folder)
{
    QVariantList pictures;
    if (!isDir(folder)) {
        qDebug() << " this dir not exist!!";
        return pictures;
    }
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        // AllEntries lists subfolders as well, and one named like a picture must not get in.
        if (!entry.isFile())
            continue;
        const QString name = entry.fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // The suffix starts at the last dot: "a.b.PNG" gives ".PNG" and passes, "a.Png" gives
        // ".Png" and does not. A name without a dot is compared whole and never matches, as each
        // suffix begins with a dot.
        const QString suffix = dot < 0 ? name : name.mid(dot);
        if (pictureSuffixes().contains(suffix))
            pictures.append(QStringLiteral("%1/%2").arg(folder, name));
    }
    return pictures;
}

void Chart::loadCharts()
{
    // Type 3 reads Charts/3. The number is not range-checked; one without a folder leaves the list
    // empty.
    m_charts = picturesIn(QStringLiteral("%1/Charts/%2").arg(appFolder()).arg(m_type));
}

void Chart::openImgPathForAnalysis()
{
    const QString path = notifier()->openFileName(
        tr("open image"), QString(),
        QStringLiteral("JPEG Files(*.jpg);;PNG Files(*.png);;BMP Files(*.bmp);;All File(*.*)"));
    if (!path.isEmpty())
        emit openImgPath(path);
}

QString Chart::testerName() { return QStringLiteral("Morvast"); }

bool Chart::startTarget(QString path)
{
    // The program to start is built from the application folder alone, so PATH cannot change it; a
    // different file name there only adds a warning, and the start goes on.
    const QString tester = QDir(appFolder()).filePath(testerName());
    if (QFileInfo(path).fileName() != testerName())
        logBoth(LOG_WARN, QStringLiteral("only the dead-pixel tester is started, not %1").arg(path));
    const QStringList arguments{QString::number(Translator::languageIndex())};
    Logger::instance()->logToConsole(LOG_DEBUG, "start %s %s", tester.toUtf8().constData(),
                                     arguments.first().toUtf8().constData());
    const bool started = QProcess::startDetached(tester, arguments);
    if (!started)
        logBoth(LOG_ERROR, QStringLiteral("dead-pixel tester could not be started: %1").arg(tester));
    return started;
}

QString Chart::getRootPath() const { return QDir::fromNativeSeparators(QDir::cleanPath(appFolder())); }

QString Chart::localPath(const QUrl& url) const { return url.isLocalFile() ? url.toLocalFile() : QString(); }
