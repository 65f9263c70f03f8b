// Reference densities and colours read from text files, from the profile's
// files and from back-up density files.
#include "AppFolderFixture.h"
#include "DRMoreSetting.h"
#include "Notifier.h"
#include "Profile.h"
#include "RecordingNotifier.h"
#include "SFRSetting.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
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

class Inputs : public AppFolderTest
{
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        setting.appDir = dir.path();
        profile.appDir = dir.path();
    }

    QString readBack(const QString& rel)
    {
        QFile f(dir.path() + QLatin1Char('/') + rel);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }

    SFRSetting setting;
    Profile profile;
};

} // namespace

TEST_F(Inputs, DensityFileLines)
{
    struct Case { QByteArray body; QVector<float> want; };
    const Case cases[] = {
        {"1.5\n\nabc\n", {1.5f, 0.0f, 0.0f}},
        {" 2.3 \r\n0.1\r\n", {2.3f, 0.1f}},
        {"nan\ninf\n1e999\n-1e50\n3", {0, 0, 0, 0, 3}},
        {QByteArray("0.5\x00junk\n0.25\n", 14), {0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        const QString path = write(QStringLiteral("den.txt"), c.body);
        QSignalSpy ok(&setting, &BaseSetting::densityOKChanged);
        setting.inputDensity(path);
        EXPECT_EQ(setting.densities, c.want);
        EXPECT_EQ(ok.count(), 1);
    }
    // A line longer than one read is taken as several lines.
    QByteArray longLine(1500, ' ');
    longLine[0] = '7';
    longLine += "\n";
    setting.inputDensity(write(QStringLiteral("long.txt"), longLine));
    EXPECT_EQ(setting.densities.size(), 2);
    EXPECT_FLOAT_EQ(setting.densities[0], 7.0f);
    ASSERT_FALSE(rec.messages.isEmpty());
    EXPECT_EQ(rec.messages.last().text, QStringLiteral("Density loaded ok!!"));
}

TEST_F(Inputs, DensityFailuresKeepThePreviousValues)
{
    setting.densities = {1.0f, 2.0f};
    setting.densityType = 1;
    QSignalSpy failed(&setting, &BaseSetting::densityFailedChanged);
    setting.inputDensity(dir.path() + QStringLiteral("/missing.txt"));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(setting.densityType, 0);
    setting.inputDensity(dir.path());   // a folder is no density file
    EXPECT_EQ(failed.count(), 2);
    EXPECT_EQ(setting.densities, QVector<float>({1.0f, 2.0f}));
}

// A file without a single number (empty, or a picture under a text name) is
// refused with a message; the values loaded before stay.
TEST_F(Inputs, FilesWithoutNumbersAreRefused)
{
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20);
    const std::pair<const char*, QByteArray> cases[] = {{"empty", ""}, {"png", png}, {"words", "abc\n\n, ,\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        setting.densities = {1.0f, 2.0f};
        setting.stdColors = {cv::Scalar(1, 2, 3, 0)};
        rec.messages.clear();
        QSignalSpy denOk(&setting, &BaseSetting::densityOKChanged), colOk(&setting, &BaseSetting::stdColorOKChanged);
        const QString path = write(QStringLiteral("values.txt"), c.second);
        setting.inputDensity(path);
        setting.inputStdColor(path);
        EXPECT_EQ(denOk.count() + colOk.count(), 0);
        EXPECT_EQ(setting.densities, QVector<float>({1.0f, 2.0f}));
        EXPECT_EQ(setting.stdColors, QVector<cv::Scalar>({cv::Scalar(1, 2, 3, 0)}));
        ASSERT_EQ(rec.messages.size(), 2);
        EXPECT_EQ(rec.messages[0].kind, Notifier::Critical);
        EXPECT_TRUE(rec.messages[0].text.endsWith(QStringLiteral("holds no numbers")));
        EXPECT_TRUE(rec.messages[1].text.endsWith(QStringLiteral("holds no numbers")));
    }
}

TEST_F(Inputs, ColourFileLines)
{
    const QString path = write(QStringLiteral("col.txt"), "10,20\n1,2,3,4,5\n\n 255 , 0.5 ,x, 1\n");
    QSignalSpy ok(&setting, &BaseSetting::stdColorOKChanged);
    setting.inputStdColor(path);
    EXPECT_EQ(ok.count(), 1);
    const QVector<cv::Scalar> want = {cv::Scalar(10, 20, 0, 0), cv::Scalar(1, 2, 3, 4), cv::Scalar(0, 0, 0, 0),
                                      cv::Scalar(255, 0.5, 0, 1)};
    EXPECT_EQ(setting.stdColors, want);

    setting.colorType = 1;
    QSignalSpy failed(&setting, &BaseSetting::stdColorFailedChanged);
    setting.inputStdColor(dir.path() + QStringLiteral("/none.txt"));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(setting.colorType, 0);
    EXPECT_EQ(setting.stdColors, want);
}

// Every colour line with more than four fields raises one assertion line in
// the log, however many there are and wherever they stand.
TEST_F(Inputs, EveryColourLineWithMoreThanFourFieldsIsAsserted)
{
    struct Case { QByteArray body; int wide; };
    const Case cases[] = {
        {"1,2,3,4\n5,6,7,8\n", 0},
        {"1,2,3,4,5\n", 1},
        {"1,2,3,4,5\n6,7,8,9,10,11\n1,2\n9,9,9,9,9\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const QString path = write(QStringLiteral("colours.txt"), c.body);
        SFRSetting s;
        MessageCatcher catcher;
        s.inputStdColor(path);
        EXPECT_EQ(catcher.count(QStringLiteral("ASSERT: colorList.size() <= 4")), c.wide);
    }
}

TEST_F(Inputs, ProfileFiles)
{
    profile.type = 3;
    setting.setprofile(&profile);
    QSignalSpy dFail(&setting, &BaseSetting::densityFailedChanged);
    QSignalSpy cFail(&setting, &BaseSetting::stdColorFailedChanged);
    QSignalSpy dOk(&setting, &BaseSetting::densityOKChanged);
    QSignalSpy cOk(&setting, &BaseSetting::stdColorOKChanged);

    // No file named, then a name without a file.
    setting.inputDenstyFromProfile();
    setting.inputStdColorFromProfile();
    EXPECT_EQ(dFail.count(), 1);
    EXPECT_EQ(cFail.count(), 1);
    profile.density = QStringLiteral("d.txt");
    profile.stdColor = QStringLiteral("c.txt");
    setting.inputDenstyFromProfile();
    setting.inputStdColorFromProfile();
    EXPECT_EQ(dFail.count(), 2);
    EXPECT_EQ(cFail.count(), 2);
    ASSERT_EQ(rec.messages.size(), 4);
    for (const auto& m : rec.messages) {
        EXPECT_EQ(m.kind, Notifier::Critical);
        EXPECT_EQ(m.title, QStringLiteral("Error"));
        EXPECT_FALSE(m.text.isEmpty());
    }

    write(QStringLiteral("Charts/3/d.txt"), "0.3\n0.2\n");
    write(QStringLiteral("Charts/3/c.txt"), "1,2,3,0\n");
    setting.inputDenstyFromProfile();
    setting.inputStdColorFromProfile();
    EXPECT_EQ(dOk.count(), 1);
    EXPECT_EQ(cOk.count(), 1);
    EXPECT_EQ(setting.densities, QVector<float>({0.3f, 0.2f}));
    EXPECT_EQ(setting.stdColors, QVector<cv::Scalar>({cv::Scalar(1, 2, 3, 0)}));
    EXPECT_EQ(rec.messages.last().text, QStringLiteral("Stdandard Color loaded ok!!"));
    EXPECT_EQ(setting.densityType, 0);   // the profile slots leave the sources alone
    EXPECT_EQ(setting.colorType, 0);

    // Without a profile nothing happens at all.
    SFRSetting lone;
    QSignalSpy any(&lone, &BaseSetting::densityFailedChanged);
    lone.inputDenstyFromProfile();
    EXPECT_EQ(any.count(), 0);
}

TEST_F(Inputs, BackUpDensityFiles)
{
    profile.type = 2;
    profile.index = 3;
    setting.setprofile(&profile);
    const QString src = write(QStringLiteral("src/den.txt"), "1.25\n0.5\n0.00001\n");
    setting.inputDensity(src);
    EXPECT_EQ(readBack(QStringLiteral("2_3_den.csv")), QStringLiteral("1.25\n0.5\n1e-05\n"));

    // A second load of a file with the same name replaces the back-up.
    setting.inputDensity(write(QStringLiteral("other/den.txt"), "9\n"));
    EXPECT_EQ(readBack(QStringLiteral("2_3_den.csv")), QStringLiteral("9\n"));

    write(QStringLiteral("2_3_den.txt"), "1\n");          // not .csv
    write(QStringLiteral("2_31_far.csv"), "1\n");         // chart 31
    write(QStringLiteral("2_3_zz.csv"), "4\n5\n");
    setting.checkBackDensity();
    EXPECT_EQ(setting.backDensityFile, QStringList({"den", "zz"}));

    setting.inputBackDensity(1);
    EXPECT_EQ(setting.densities, QVector<float>({4.0f, 5.0f}));
    const QVector<float> before = setting.densities;
    setting.inputBackDensity(-1);
    setting.inputBackDensity(2);
    EXPECT_EQ(setting.densities, before);

    // An entry that is not a plain name never reaches the file system; the
    // page hears of the failure (it would show it as loaded otherwise).
    setting.setBackDensityFile(QStringList({"../x"}));
    QSignalSpy failed(&setting, &BaseSetting::densityFailedChanged);
    setting.inputBackDensity(0);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(setting.densities, before);

    // Chart 1 of the family does not list chart 12's back-ups.
    profile.index = 1;
    write(QStringLiteral("2_12_den.csv"), "1\n");
    setting.checkBackDensity();
    EXPECT_TRUE(setting.backDensityFile.isEmpty());

    // Another family leaves the list as it was.
    setting.backDensityFile = QStringList({"keep"});
    profile.type = 5;
    setting.checkBackDensity();
    EXPECT_EQ(setting.backDensityFile, QStringList({"keep"}));
}

TEST_F(Inputs, BackUpIntoAFolderThatCannotBeWritten)
{
    profile.type = 2;
    profile.index = 0;
    setting.setprofile(&profile);
    // The application folder is a file's child: nothing can be created there.
    write(QStringLiteral("plainfile"), "x");
    setting.appDir = dir.path() + QStringLiteral("/plainfile/app");
    QSignalSpy ok(&setting, &BaseSetting::densityOKChanged);
    setting.inputDensity(write(QStringLiteral("den.txt"), "0.7\n"));
    EXPECT_EQ(ok.count(), 0);
    EXPECT_EQ(setting.densities, QVector<float>({0.7f}));
    ASSERT_FALSE(rec.messages.isEmpty());
    EXPECT_EQ(rec.messages.last().kind, Notifier::Critical);
    EXPECT_EQ(rec.messages.last().text, QStringLiteral("create density file failed!"));
}
