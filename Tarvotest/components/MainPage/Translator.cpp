/*
 * Switches the language of the running program: an index becomes a word, the word a catalogue, and
 * the loaded catalogue is shown by re-evaluating the engine's bindings. The singleton keeps the
 * current word, while the index is a file-wide value that can be set without loading anything. The
 * catalogue must be loaded before the windows are retranslated, because the bindings read whatever
 * is loaded at that moment.
 */
#include "Translator.h"

#include "AppEngine.h"
#include "AppFolder.h"
#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "SafeSave.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <vector>

namespace {
int s_languageIndex = 0;
}

Translator::Translator(QObject* parent)
    : QTranslator(parent)
{
}

Translator* Translator::instance()
{
    // Created on first use, without a parent, and not deleted here; later calls return the same
    // object.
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

void Translator::retranslateWindows()
{
    if (!g_pEngine)
        return;
    // A combo box given a new list goes back to its first entry.
    struct Choice {
        QPointer<QObject> box;
        int index;
        int count;
    };
    // The state of each combo box must be taken before retranslate(), which may reset it.
    std::vector<Choice> choices;
    // Walks the item tree depth first. The lambda calls itself, so it needs a named std::function
    // captured by reference.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->inherits("QQuickComboBox"))
            choices.push_back({item, item->property("currentIndex").toInt(), item->property("count").toInt()});
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(w))
            collect(quick->contentItem());
    g_pEngine->retranslate();
    // The index is put back only where the box still exists and has as many entries as before.
    // With 3 entries and index 2, a reset to 0 becomes 2 again; if the list now has 4 entries, the
    // old index may mean another text and is left alone.
    for (const Choice& c : choices)
        if (c.box && c.box->property("count").toInt() == c.count && c.box->property("currentIndex").toInt() != c.index)
            c.box->setProperty("currentIndex", c.index);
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
    // Only a successful load gets this far, so a failed one leaves the flag set and the next
    // success still counts as the first, without retranslation or signal.
    if (!m_firstLoad) {
        // Every window already open shows its texts in the new language, not
        // only the texts that name emptyStr.
        retranslateWindows();
        emit languageChanged();
    }
    m_firstLoad = false;
    return true;
}

void Translator::setLanguage(int index)
{
    s_languageIndex = index;
    // Index 1 means English; every other value, negative ones included, selects Chinese.
    const QString word = index == 1 ? QStringLiteral("English") : QStringLiteral("Chinese");
    loadLanguage(word);
    const QString path = QStringLiteral("%1/%2").arg(appFolder(), QStringLiteral("config.ini"));
    // An existing file is required: the choice is written over it, but the file is not created
    // here.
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
