// The tester's language argument and catalogues.
#include "TesterStart.h"
#include "TranslationTest.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

// Resources of a static library: pulled in at file scope.
static void initCatalogues()
{
    Q_INIT_RESOURCE(morvast_translations);
}

namespace {

QString analysisText()
{
    return QCoreApplication::translate("main", "分析");
}

struct LanguageCase
{
    QStringList arguments;
    bool applied;        // a catalogue is installed
    QString analysis;    // how the window's "分析" then reads
};

TEST(MorvastLanguage, ArgumentTable)
{
    initCatalogues();
    const QString zh = QStringLiteral("分析");
    const QString en = QStringLiteral("Analysis");
    const QVector<LanguageCase> cases = {
        {{"Morvast", "1"}, true, en},
        {{"Morvast", "0"}, true, zh},
        {{"Morvast", "2"}, true, zh},
        {{"Morvast", "abc"}, true, zh},
        {{"Morvast", "-1"}, true, zh},
        {{"Morvast"}, false, zh},
        {{"Morvast", "1", "x"}, false, zh},
    };
    for (const LanguageCase& c : cases) {
        const std::string label = c.arguments.join(' ').toStdString();
        TranslationTest ts;
        QSignalSpy changed(&ts, &TranslationTest::languageChanged);
        int language = -99;
        const bool applies = TesterStart::languageArgument(c.arguments, &language);
        EXPECT_EQ(applies, c.applied) << label;
        if (applies)
            ts.setLanguage(language);
        EXPECT_EQ(changed.count(), c.applied ? 1 : 0) << label;
        EXPECT_EQ(analysisText(), c.analysis) << label;
        EXPECT_EQ(ts.language(), QString()) << label;
    }
    // The translator leaves with its object: source texts again.
    EXPECT_EQ(analysisText(), zh);
}

TEST(MorvastLanguage, SwitchingBackAndForthReusesOneTranslator)
{
    initCatalogues();
    TranslationTest ts;
    ts.setLanguage(1);
    EXPECT_EQ(analysisText(), QStringLiteral("Analysis"));
    EXPECT_EQ(QCoreApplication::translate("main", "坏点阈值(默认值):"), QStringLiteral("Bad point threshold(default):"));
    ts.setLanguage(0);
    EXPECT_EQ(analysisText(), QStringLiteral("分析"));
    ts.setLanguage(1);
    EXPECT_EQ(QCoreApplication::translate("main", "图像加载失败,请托入有效文件!"),
              QStringLiteral("Image failed to load, please entrust valid file!"));
    // The title has no translation in either catalogue.
    EXPECT_EQ(QCoreApplication::translate("main", "Morvast"), QStringLiteral("Morvast"));
}

} // namespace
