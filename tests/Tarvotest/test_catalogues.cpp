// Translation catalogues complete: lupdate runs over the sources of each
// program into copies of its catalogues in a temporary folder, and every text
// the sources hand to tr()/qsTr() must come out with a finished, non-empty
// translation in every catalogue of that program. A text added to the code
// without its entries, or an entry left "unfinished", fails here and names
// the file, the context and the text.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct Program
{
    const char* name;
    QStringList sourceDirs;   // relative to the checkout
    QStringList catalogues;   // relative to the checkout
};

QString sourceDir() { return QString::fromLocal8Bit(qgetenv("TARVO_SOURCE_DIR")); }

// One text without a finished translation: "catalogue | context | text".
QStringList unfinishedTexts(const QString& tsPath)
{
    QStringList missing;
    QFile f(tsPath);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1: cannot be read").arg(tsPath)};
    QXmlStreamReader xml(&f);
    QString context, source, translation, type;
    bool inMessage = false;
    bool numerusEmpty = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto n = xml.name();
            if (n == QLatin1String("name") && !inMessage) {
                context = xml.readElementText();
            } else if (n == QLatin1String("message")) {
                inMessage = true;
                source.clear();
                translation.clear();
                type.clear();
                numerusEmpty = false;
            } else if (n == QLatin1String("source") && inMessage) {
                source = xml.readElementText();
            } else if (n == QLatin1String("translation") && inMessage) {
                type = xml.attributes().value(QLatin1String("type")).toString();
                // Either plain text or <numerusform> children.
                QString text;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isCharacters())
                        text += xml.text();
                    else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                        const QString form = xml.readElementText();
                        if (form.isEmpty())
                            numerusEmpty = true;
                        text += form;
                    } else if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                        break;
                }
                translation = text;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            inMessage = false;
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
                continue;
            if (source.trimmed().isEmpty())
                continue; // blanks used as spacers need no words
            // A blank translation (" ") is a deliberate one; an empty one is not.
            if (type == QLatin1String("unfinished") || translation.isEmpty() || numerusEmpty)
                missing << QStringLiteral("%1 | %2 | \"%3\"").arg(QFileInfo(tsPath).fileName(), context, source);
        }
    }
    if (xml.hasError())
        missing << QStringLiteral("%1: %2").arg(tsPath, xml.errorString());
    return missing;
}

class CatalogueTest : public ::testing::TestWithParam<int>
{
};

const Program kPrograms[] = {
    {"Tarvotest",
     {"Tarvotest", "materialUI", "Kelvane", "Vantor", "TarvoLib", "Corvane"},
     {"Tarvotest/translations/zh.ts", "Tarvotest/translations/en.ts"}},
    {"Morvast", {"Morvast"}, {"Morvast/translations/morvast_zh.ts", "Morvast/translations/morvast_en.ts"}},
};

TEST_P(CatalogueTest, EveryTextOfTheSourcesHasAFinishedTranslationInEveryCatalogue)
{
    const Program& program = kPrograms[GetParam()];
    const QString root = sourceDir();
    ASSERT_FALSE(root.isEmpty()) << "TARVO_SOURCE_DIR is not set";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());

    QStringList copies;
    for (const QString& cat : program.catalogues) {
        const QString from = QDir(root).filePath(cat);
        const QString to = tmp.filePath(QFileInfo(cat).fileName());
        ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        copies << to;
    }

    QStringList args{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                     QStringLiteral("-extensions"), QStringLiteral("cpp,h,qml,js")};
    for (const QString& d : program.sourceDirs)
        args << QDir(root).filePath(d);
    args << QStringLiteral("-ts") << copies;

    QProcess lupdate;
    lupdate.start(QStringLiteral(TARVO_LUPDATE), args);
    ASSERT_TRUE(lupdate.waitForFinished(120000)) << "lupdate did not finish";
    ASSERT_EQ(lupdate.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    QStringList missing;
    for (const QString& c : copies)
        missing << unfinishedTexts(c);
    EXPECT_TRUE(missing.isEmpty()) << program.name << ": texts without a finished translation ("
                                   << missing.size() << "):\n  "
                                   << missing.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, CatalogueTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kPrograms[info.param].name);
                         });

// The checker itself: an unfinished entry, an empty one, a deliberate blank
// and a finished one.
TEST(CatalogueChecker, FindsUnfinishedAndEmptyEntriesOnly)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString path = tmp.filePath("x.ts");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context><name>Page</name>
<message><source>保存</source><translation>Save</translation></message>
<message><source>关闭</source><translation type="unfinished"></translation></message>
<message><source>提示</source><translation></translation></message>
<message><source>  </source><translation>  </translation></message>
<message><source>轴</source><translation> </translation></message>
<message><source>旧的</source><translation type="vanished">Old</translation></message>
</context>
</TS>
)");
    f.close();
    const QStringList missing = unfinishedTexts(path);
    ASSERT_EQ(missing.size(), 2) << missing.join('\n').toStdString();
    EXPECT_TRUE(missing[0].contains(QStringLiteral("关闭")));
    EXPECT_TRUE(missing[1].contains(QStringLiteral("提示")));
}

} // namespace
