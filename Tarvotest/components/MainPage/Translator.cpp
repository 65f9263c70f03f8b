#include "Translator.h"

#include "AppFolder.h"
#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "SafeSave.h"

#include <QCoreApplication>

namespace {
int s_languageIndex = 0;
}

Translator::Translator(QObject* parent)
    : QTranslator(parent)
{
}

Translator* Translator::instance()
{
    static Translator* s_instance = nullptr;
    if (!s_instance)
        s_instance = new Translator();
    return s_instance;
}

int Translator::languageIndex() { return s_languageIndex; }

void Translator::setLanguageIndex(int index) { s_languageIndex = index; }

QString Translator::catalogueOf(const QString& language)
{
    if (language.compare(QLatin1String("Chinese"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(":/translations/zh.qm");
    if (language.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(":/translations/en.qm");
    return QString();
}

bool Translator::loadLanguage(QString language)
{
    m_language = language;
    const QString path = catalogueOf(language);
    if (path.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("please set language path"));
        return false;
    }
    if (!load(path)) {
        Logger::instance()->logToConsole(LOG_ERROR, "load language file failed: %s", path.toUtf8().constData());
        Logger::instance()->logToFile(LOG_ERROR, "load language file failed");
        return false;
    }
    Logger::instance()->logToConsole(LOG_DEBUG, "language catalogue loaded: %s", path.toUtf8().constData());
    if (!m_firstLoad)
        emit languageChanged();
    m_firstLoad = false;
    return true;
}

void Translator::setLanguage(int index)
{
    s_languageIndex = index;
    const QString word = index == 1 ? QStringLiteral("English") : QStringLiteral("Chinese");
    loadLanguage(word);
    const QString path = QStringLiteral("%1/%2").arg(appFolder(), QStringLiteral("config.ini"));
    if (!isFileExist(path)) {
        logBoth(LOG_ERROR, QStringLiteral("language ini file not exist"));
        return;
    }
    QString why;
    if (!saveFileContents(path, word.toUtf8(), &why)) {
        logBoth(LOG_ERROR, QStringLiteral("open language init file failed: %1").arg(why));
        notifyCritical(tr("Error"), tr("The language choice could not be saved: %1").arg(why));
    }
}
