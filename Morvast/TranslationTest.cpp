#include "TranslationTest.h"

#include <QCoreApplication>

TranslationTest::TranslationTest(QObject* parent)
    : QObject(parent)
{
}

QString TranslationTest::language() const
{
    return QString();
}

void TranslationTest::setLanguage(int language)
{
    const QString catalogue = language == 1 ? QStringLiteral(":/morvast_en.qm") : QStringLiteral(":/morvast_zh.qm");
    // A catalogue that does not load leaves the source texts in place.
    m_translator.load(catalogue);
    QCoreApplication::installTranslator(&m_translator);
    emit languageChanged();
}
