// Writes that cannot complete (a full disk, a link out of the application
// folder) keep the old files and are reported as failures.
#include "AppFolderFixture.h"
#include "Profile.h"
#include "SFRSetting.h"
#include "SafeSave.h"
#include "TestSupport.h"

#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

using tarvotest::fileBytes;
using tarvotest::runUnderFileSizeLimit;

namespace {

// Makes writes fail on purpose, under a file size limit or at a symbolic link leading out of the
// application folder, and checks that the old bytes survive and the failure is reported. The
// setting and the profile work on the same scratch folder, while outside is a second one that the
// saves must leave unchanged. The size tests put old files in place and then write under the
// limit; two of them repeat the save without it, to show that the limit alone made it fail.
class FailedWrites : public AppFolderTest
{
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        // A failed ASSERT in the base only returns from the base's SetUp, so without this check
        // the set-up would carry on in a folder that does not exist.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(outside.isValid());
        setting.appDir = dir.path();
        profile.appDir = dir.path();
        QDir().mkpath(dir.path() + QStringLiteral("/Charts/8"));
    }
    QString at(const QString& rel) const { return dir.path() + QLatin1Char('/') + rel; }

    QTemporaryDir outside;
    SFRSetting setting;
    Profile profile;
};

} // namespace

TEST_F(FailedWrites, FullDiskKeepsTheSettingsFile)
{
    const QByteArray old = "<tarvo_root><scene><lux>1</lux></scene></tarvo_root>";
    const QString xml = write(QStringLiteral("Charts/8/chart/0.xml"), old);
    setting.densities.fill(1.5f, 200); // the new file is far beyond the limit
    EXPECT_EQ(runUnderFileSizeLimit(512, [&] { return setting.save(QStringLiteral("chart"), QStringLiteral("0")) >= 0; }),
              0);
    EXPECT_EQ(fileBytes(xml), old);
    EXPECT_GE(setting.save(QStringLiteral("chart"), QStringLiteral("0")), 0);
    EXPECT_GT(fileBytes(xml).size(), 512);
}

TEST_F(FailedWrites, FullDiskKeepsTheDensityBackUpAndSaysSo)
{
    profile.type = 2;
    profile.index = 3;
    setting.setprofile(&profile);
    const QString backUp = write(QStringLiteral("2_3_den.csv"), "0.5\n");
    QByteArray many;
    for (int i = 0; i < 300; ++i)
        many += "1.2345\n";
    const QString src = write(QStringLiteral("src/den.txt"), many);
    // The checks sit inside the callback, and 1 means that all of them held. The source has 300
    // lines of 7 bytes, 2100 in all, far more than the 256 allowed.
    EXPECT_EQ(runUnderFileSizeLimit(256, [&] {
                  QSignalSpy ok(&setting, &BaseSetting::densityOKChanged);
                  setting.inputDensity(src);
                  return ok.count() == 0 && !rec.messages.isEmpty()
                      && rec.messages.last().text == QStringLiteral("create density file failed!");
              }),
              1);
    EXPECT_EQ(fileBytes(backUp), QByteArray("0.5\n"));
}

TEST_F(FailedWrites, FullDiskKeepsTheCustomChartAndItsCatalogue)
{
    QByteArray catalogue;
    for (int i = 0; i < 100; ++i)
        catalogue += QStringLiteral("[chart%1]\ntype=8\n\n").arg(i).toUtf8();
    const QString ini = write(QStringLiteral("Charts/8/config.ini"), catalogue);
    const QString picture = write(QStringLiteral("Charts/8/chart7.png"), "OLD PICTURE");
    // The photo's 8000 bytes pass the 4096 limit while the catalogue, 10 * 17 + 90 * 18 = 1790
    // bytes, stays below it, so it is the picture that stops the first save.
    const QString bigPhoto = write(QStringLiteral("photos/chart7.png"), QByteArray(8000, 'p'));

    // The picture cannot be copied whole.
    EXPECT_EQ(runUnderFileSizeLimit(4096, [&] { return profile.save(bigPhoto); }), 0);
    EXPECT_EQ(fileBytes(picture), QByteArray("OLD PICTURE"));
    EXPECT_EQ(fileBytes(ini), catalogue);

    // The picture fits, the grown catalogue does not.
    const QString newPhoto = write(QStringLiteral("photos/newchart.png"), "NEW");
    // The limit is 1794 bytes here: the 3-byte picture fits, but the heading [newchart] alone
    // needs 10 bytes where 4 are left.
    EXPECT_EQ(runUnderFileSizeLimit(catalogue.size() + 4, [&] { return profile.save(newPhoto); }), 0);
    EXPECT_EQ(fileBytes(ini), catalogue);

    EXPECT_TRUE(profile.save(newPhoto));
    QSettings s(ini, QSettings::IniFormat);
    EXPECT_EQ(s.childGroups().size(), 101);
}

TEST_F(FailedWrites, WritesNeverFollowALinkOutOfTheApplicationFolder)
{
    const QString victim = outside.filePath(QStringLiteral("victim.png"));
    ASSERT_TRUE(saveFileContents(victim, "VICTIM"));
    ASSERT_TRUE(QFile::link(victim, at(QStringLiteral("Charts/8/linked.png"))));
    EXPECT_FALSE(profile.save(write(QStringLiteral("photos/linked.png"), "NEW")));
    EXPECT_EQ(fileBytes(victim), QByteArray("VICTIM"));

    // A density back-up whose name is a link to a file outside.
    profile.type = 2;
    profile.index = 3;
    setting.setprofile(&profile);
    // The back-up name is made of type, index and the source's base name, so loading den.txt for
    // type 2, index 3 meets this link.
    ASSERT_TRUE(QFile::link(victim, at(QStringLiteral("2_3_den.csv"))));
    setting.inputDensity(write(QStringLiteral("src/den.txt"), "0.5\n"));
    ASSERT_FALSE(rec.messages.isEmpty());
    EXPECT_EQ(rec.messages.last().text, QStringLiteral("create density file failed!"));
    EXPECT_EQ(fileBytes(victim), QByteArray("VICTIM"));
    setting.setprofile(nullptr);

    // A chart folder that is a link to a folder outside receives nothing.
    ASSERT_TRUE(QFile::link(outside.path(), at(QStringLiteral("Charts/8/away"))));
    EXPECT_LT(setting.save(QStringLiteral("away"), QStringLiteral("0")), 0);
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("0.xml"))));

    // The whole custom family linked out of the folder.
    QDir(at(QStringLiteral("Charts/8"))).removeRecursively();
    // The real folder has to be gone first, since QFile::link does not replace an existing entry.
    ASSERT_TRUE(QFile::link(outside.path(), at(QStringLiteral("Charts/8"))));
    EXPECT_LT(setting.save(QStringLiteral("chart"), QStringLiteral("0")), 0);
    EXPECT_FALSE(profile.save(write(QStringLiteral("photos/other.png"), "NEW")));
    // Comparing the whole listing catches a stray file of any visible name. That victim.png is
    // still there also shows that removing Charts/8 deleted the links and not what they point to.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"victim.png"}));
}
