#pragma once
// The program's one translator: holds the catalogue of the current language
// (":/translations/zh.qm" or ":/translations/en.qm"), reloads it in place
// when the operator picks a language, and remembers the choice in
// "config.ini" in the application folder. A switch re-evaluates the bindings
// of every open window (the program's engine), so that their texts follow.
#include <QString>
#include <QTranslator>

class Translator : public QTranslator
{
    Q_OBJECT
    Q_PROPERTY(QString emptyStr READ emptyStr NOTIFY languageChanged)

public:
    static Translator* instance();
    static int languageIndex();
    // Sets the index alone (start-up, after loading the word of config.ini).
    static void setLanguageIndex(int index);

    // One blank: QML appends it to translated texts so that they are
    // evaluated again on languageChanged.
    QString emptyStr() const { return QStringLiteral(" "); }
    QString language() const { return m_language; }

    // The catalogue of a language word ("Chinese" or "English", letter case
    // ignored); empty for any other word.
    static QString catalogueOf(const QString& language);

    // Evaluates every binding of the program's engine again, so that the
    // texts of the windows already open follow the catalogue installed now.
    // A combo box whose list of texts is renamed keeps the entry it showed.
    static void retranslateWindows();

public slots:
    // Loads the catalogue of LANGUAGE; true when it was loaded.
    bool loadLanguage(QString language);
    void setLanguage(int index);

signals:
    void languageChanged();

private:
    explicit Translator(QObject* parent = nullptr);

    QString m_language;
    bool m_firstLoad = true;
};
