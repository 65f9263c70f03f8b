#pragma once
// The tester's language switch: loads the chosen catalogue into one
// translator and tells QML to evaluate its texts again.
#include <QObject>
#include <QString>
#include <QTranslator>

class TranslationTest : public QObject
{
    Q_OBJECT
    // Always empty: the window appends it to every translated text so that
    // each text binding is evaluated again on languageChanged().
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
public:
    explicit TranslationTest(QObject* parent = nullptr);

    Q_INVOKABLE QString language() const;

signals:
    void languageChanged();

public slots:
    // 1 loads the English catalogue, any other value the Chinese one.
    void setLanguage(int language);

private:
    QTranslator m_translator;
};
