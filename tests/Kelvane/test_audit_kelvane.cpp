// Settings details found in review: one assertion line per over-long colour
// line, and built-in densities of a grey-step layout number that names no
// layout.
#include "DRMoreSetting.h"
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "SFRSetting.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList g_messages;

void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages << text;
}

// Collects the Qt log messages written while it lives.
struct MessageCatcher
{
    QtMessageHandler previous;
    MessageCatcher()
    {
        g_messages.clear();
        previous = qInstallMessageHandler(collect);
    }
    ~MessageCatcher() { qInstallMessageHandler(previous); }
    int count(const QString& part) const { return g_messages.filter(part).size(); }
};

} // namespace

TEST(KelvaneAudit, EveryColourLineWithMoreThanFourFieldsIsAsserted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RecordingNotifier rec;
    setNotifier(&rec);
    struct Case { QByteArray body; int wide; };
    const Case cases[] = {
        {"1,2,3,4\n5,6,7,8\n", 0},
        {"1,2,3,4,5\n", 1},
        {"1,2,3,4,5\n6,7,8,9,10,11\n1,2\n9,9,9,9,9\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const QString path = dir.filePath(QStringLiteral("colours.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.body);
        f.close();
        SFRSetting s;
        MessageCatcher catcher;
        s.inputStdColor(path);
        EXPECT_EQ(catcher.count(QStringLiteral("ASSERT: colorList.size() <= 4")), c.wide);
    }
    setNotifier(nullptr);
}

TEST(KelvaneAudit, LayoutNumberWithoutALayoutGivesNoBuiltInDensities)
{
    DRMoreSetting s;
    s.densities = {1.0f, 2.0f, 3.0f};
    s.stepType = 5;
    s.inputDensityFromDefault();
    EXPECT_TRUE(s.densities.isEmpty());

    // A known layout after it fills the list again.
    s.stepType = 0;
    s.inputDensityFromDefault();
    ASSERT_EQ(s.densities.size(), 12);
    EXPECT_FLOAT_EQ(s.densities.front(), 2.3f);
    EXPECT_FLOAT_EQ(s.densities.back(), 0.1f);
}
