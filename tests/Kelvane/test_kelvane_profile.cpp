// Chart profile: catalogue reading, custom charts added and removed in a
// temporary application folder.
#include "AppFolderFixture.h"
#include "Notifier.h"
#include "Profile.h"
#include "RecordingNotifier.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test a Profile that works in the temporary folder, with one catalogue for family 3
// and an empty folder for family 8, where the custom charts go. The groups of the catalogue cover
// a complete entry, one with a bad test number, one with unreadable numbers, and one with an
// escaped Chinese name and an unknown key.
class ProfileTest : public AppFolderTest
{
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        // A fatal failure in the base SetUp only ends that function, so it has to be asked for
        // here before the folder is used.
        if (HasFatalFailure())
            return;
        profile.appDir = dir.path();
        // save() refuses to work without this folder and does not create it, as
        // RefusedCustomCharts shows.
        QDir().mkpath(dir.path() + QStringLiteral("/Charts/8"));
        // The test lists are quoted because QSettings would split an unquoted value at its commas
        // into a string list. The %U pairs are the INI escapes for the group name that
        // CatalogueGroup asks for in Chinese.
        write(QStringLiteral("Charts/3/config.ini"),
              "[ISO14524]\ntype=3\nindex=2\ntest=\"1,3\"\naction=0\nname=Step chart\ndensity=d.txt\n"
              "patches=p.txt\npatchType=0\nbImplement=false\ndensityType=2\nstdColor=c.txt\n"
              "[Broken]\ntype=3\nindex=1\ntest=\"5,14,3\"\nname=after\n"
              "[NotNumbers]\ntype=x\nindex=1e999\npatchType=99999999999\n"
              "[%U7070%U9636]\ntype=3\ntest=5\nunknownKey=1\n");
    }
    bool exists(const QString& rel) const { return QFileInfo::exists(dir.path() + QLatin1Char('/') + rel); }
    // Opens the catalogue anew on each call, so a test sees the groups as they stand after the
    // save or removal it has just made.
    QStringList customGroups() const
    {
        QSettings s(dir.path() + QStringLiteral("/Charts/8/config.ini"), QSettings::IniFormat);
        // Without a codec, Qt 5 reads INI bytes as Latin-1 and names outside ASCII would come out
        // wrong.
        s.setIniCodec("UTF-8");
        return s.childGroups();
    }

    Profile profile;
};

} // namespace

TEST_F(ProfileTest, FreshProfile)
{
    Profile p;
    // -1 means that no value has been read. It differs from 0, which is what an unreadable number
    // gives.
    EXPECT_EQ(p.type, -1);
    EXPECT_EQ(p.index, -1);
    EXPECT_EQ(p.action, -1);
    EXPECT_EQ(p.patchType, -1);
    EXPECT_TRUE(p.bImplement);
    EXPECT_EQ(p.version, QStringLiteral("2.5.16"));
    EXPECT_EQ(p.property("version").toString(), QStringLiteral("2.5.16"));
    // No catalogue is open until setType finds one.
    EXPECT_EQ(p.m_pSettings, nullptr);
}

TEST_F(ProfileTest, CatalogueGroup)
{
    QSignalSpy typeSpy(&profile, &Profile::typeChanged);
    profile.setType(3);
    EXPECT_EQ(typeSpy.count(), 1);
    profile.setType(3);   // same family: nothing
    EXPECT_EQ(typeSpy.count(), 1);

    QSignalSpy ok(&profile, &Profile::updateOk);
    profile.update(QStringLiteral("ISO14524"));
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(profile.imageName, QStringLiteral("ISO14524"));
    EXPECT_EQ(profile.type, 3);
    EXPECT_EQ(profile.index, 2);
    EXPECT_EQ(profile.action, 0);
    EXPECT_EQ(profile.name, QStringLiteral("Step chart"));
    EXPECT_EQ(profile.density, QStringLiteral("d.txt"));
    EXPECT_EQ(profile.patches, QStringLiteral("p.txt"));
    EXPECT_EQ(profile.patchType, 0);
    // The default is true, so false can only come from the catalogue.
    EXPECT_FALSE(profile.bImplement);
    EXPECT_EQ(profile.densityType, 2);
    EXPECT_EQ(profile.stdColor, QStringLiteral("c.txt"));
    // modelList() gives the numbers of the chosen tests, while the test member holds their display
    // names in the same order.
    EXPECT_EQ(profile.modelList(), QVariantList({1, 3}));
    EXPECT_EQ(profile.test, QVariantList({Profile::testName(1), Profile::testName(3)}));
    EXPECT_EQ(Profile::testName(1), QStringLiteral("SFR测试"));

    // Numbers that are no numbers, or too large, read as 0.
    profile.update(QStringLiteral("NotNumbers"));
    EXPECT_EQ(profile.type, 0);
    EXPECT_EQ(profile.index, 0);
    EXPECT_EQ(profile.patchType, 0);

    // A test number outside 0..12 stops reading at that entry. The catalogue
    // lists keys by name, so "index" and "name" were read and "type" is not.
    profile.update(QStringLiteral("Broken"));
    EXPECT_EQ(profile.type, -1);
    EXPECT_EQ(profile.index, 1);
    EXPECT_EQ(profile.name, QStringLiteral("after"));
    // The 5 was taken before 14 ended the reading; the 3 behind it was never reached.
    EXPECT_EQ(profile.modelList(), QVariantList({5}));

    // Chinese group names and unknown keys.
    profile.update(QStringLiteral("灰阶"));
    EXPECT_EQ(profile.imageName, QStringLiteral("灰阶"));
    EXPECT_EQ(profile.modelList(), QVariantList({5}));

    // A name that is no group leaves every field reset and still signals.
    profile.update(QStringLiteral("nothing"));
    // One signal for each of the five update() calls so far, the one for the unknown group
    // included.
    EXPECT_EQ(ok.count(), 5);
    EXPECT_EQ(profile.type, -1);
    EXPECT_TRUE(profile.test.isEmpty());
    EXPECT_TRUE(profile.imageName.isEmpty());
}

TEST_F(ProfileTest, FamilyWithoutCatalogue)
{
    profile.setType(3);
    profile.update(QStringLiteral("ISO14524"));
    // Made after the first setType, so the spy counts only what the switch to family 5 sends.
    QSignalSpy typeSpy(&profile, &Profile::typeChanged);
    profile.setType(5);   // no Charts/5/config.ini
    // The number changes without a signal when the family has no catalogue, so typeChanged cannot
    // be relied on to report every change of type.
    EXPECT_EQ(typeSpy.count(), 0);
    EXPECT_EQ(profile.type, 5);
    // It was 2 after the update above, so -1 shows that the switch resets the fields.
    EXPECT_EQ(profile.index, -1);
    ASSERT_NE(profile.m_pSettings, nullptr);   // the previous catalogue stays open
}

TEST_F(ProfileTest, AddCustomCharts)
{
    const QString img = write(QStringLiteral("photos/chart.a.jpg"), "JPEGDATA1");
    EXPECT_TRUE(profile.save(img));
    EXPECT_TRUE(exists(QStringLiteral("Charts/8/chart.a.jpg")));
    // The copied file keeps its full name, but the group is named by the text before the first
    // dot: chart.a.jpg gives "chart".
    EXPECT_EQ(customGroups(), QStringList({"chart"}));

    // Saving again replaces the copy and resets the group to its one key.
    {
        // The block ends this object's life before the next save, which writes the extra key out
        // to the file.
        QSettings s(dir.path() + QStringLiteral("/Charts/8/config.ini"), QSettings::IniFormat);
        s.setValue(QStringLiteral("chart/extra"), 5);
    }
    write(QStringLiteral("photos/chart.a.jpg"), "JPEGDATA2");
    EXPECT_TRUE(profile.save(img));
    QFile copy(dir.path() + QStringLiteral("/Charts/8/chart.a.jpg"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // QFile::copy does not overwrite an existing file, so the new content shows that the old copy
    // was really replaced.
    EXPECT_EQ(copy.readAll(), QByteArray("JPEGDATA2"));
    QSettings s(dir.path() + QStringLiteral("/Charts/8/config.ini"), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("chart"));
    EXPECT_EQ(s.childKeys(), QStringList({"type"}));
    EXPECT_EQ(s.value(QStringLiteral("type")).toInt(), 8);
    s.endGroup();

    // The catalogue can then be browsed like any family.
    profile.setType(8);
    profile.update(QStringLiteral("chart"));
    EXPECT_EQ(profile.type, 8);
    EXPECT_EQ(profile.imageName, QStringLiteral("chart"));
}

TEST_F(ProfileTest, RefusedCustomCharts)
{
    const QString catalogue = write(QStringLiteral("Charts/8/config.ini"), "[keep]\ntype=8\n");
    // The first name would put a picture in the catalogue's place, and so would the second on a
    // file system that ignores case. The third has nothing before its first dot, which leaves no
    // name for a group.
    const QString names[] = {QStringLiteral("config.ini"), QStringLiteral("CONFIG.INI"), QStringLiteral(".hidden.jpg")};
    for (const QString& n : names) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_FALSE(profile.save(write(QStringLiteral("photos/") + n, "[evil]\ntype=1\n")));
    }
    // Had one of the files been copied over the catalogue, the group would now be "evil".
    EXPECT_EQ(customGroups(), QStringList({"keep"}));
    EXPECT_FALSE(profile.save(dir.path() + QStringLiteral("/photos/missing.jpg")));
    // A folder is no image file either.
    EXPECT_FALSE(profile.save(dir.path() + QStringLiteral("/photos")));

    // Without the family folder nothing is written.
    QDir(dir.path() + QStringLiteral("/Charts/8")).removeRecursively();
    EXPECT_FALSE(profile.save(write(QStringLiteral("photos/x.jpg"), "x")));
    EXPECT_FALSE(exists(QStringLiteral("Charts/8")));
}

TEST_F(ProfileTest, RemoveCustomChart)
{
    EXPECT_TRUE(profile.save(write(QStringLiteral("photos/chart.jpg"), "a")));
    // The second name begins with the first, so a removal that matched by prefix would take both
    // charts.
    EXPECT_TRUE(profile.save(write(QStringLiteral("photos/chart2.jpg"), "b")));
    write(QStringLiteral("Charts/8/chart/roi.csv"), "1,2,3,4\n");
    write(QStringLiteral("Charts/8/chart/0.xml"), "<tarvo_root/>");
    // A second image with the same base name, which has to go together with chart.jpg.
    write(QStringLiteral("Charts/8/chart.png"), "c");
    profile.setType(8);

    // The operator declines: nothing changes.
    rec.answer = false;
    EXPECT_FALSE(profile.removeCustom(QStringLiteral("chart")));
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].kind, Notifier::Question);
    EXPECT_TRUE(exists(QStringLiteral("Charts/8/chart/roi.csv")));

    rec.answer = true;
    EXPECT_TRUE(profile.removeCustom(QStringLiteral("chart")));
    EXPECT_FALSE(exists(QStringLiteral("Charts/8/chart")));
    EXPECT_FALSE(exists(QStringLiteral("Charts/8/chart.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Charts/8/chart.png")));
    EXPECT_TRUE(exists(QStringLiteral("Charts/8/chart2.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Charts/8/config.ini")));
    EXPECT_EQ(customGroups(), QStringList({"chart2"}));
}

TEST_F(ProfileTest, RemoveNeverLeavesItsFolder)
{
    write(QStringLiteral("precious/data.txt"), "keep");
    // This is where "../precious" would lead from Charts/8 once an image ending is added.
    write(QStringLiteral("Charts/precious.jpg"), "keep");
    write(QStringLiteral("Charts/8/config.ini"), "[x]\ntype=8\n");
    // The empty name and "." mean Charts/8 itself, and ".." its parent. The others hold a
    // separator, with the backslash included because Windows takes it as one.
    const QString names[] = {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../precious"),
                             QStringLiteral("..\\precious"), QStringLiteral("a/b")};
    for (const QString& n : names) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_FALSE(profile.removeCustom(n));
    }
    EXPECT_TRUE(rec.messages.isEmpty());   // refused before asking
    EXPECT_TRUE(exists(QStringLiteral("precious/data.txt")));
    EXPECT_TRUE(exists(QStringLiteral("Charts/precious.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Charts/8/config.ini")));

    // A chart folder that is a link: the link goes, its target stays.
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/precious"), dir.path() + QStringLiteral("/Charts/8/linked")));
    // There is no image or catalogue group of this name; the link alone is enough for the removal
    // to succeed.
    EXPECT_TRUE(profile.removeCustom(QStringLiteral("linked")));
    // isSymLink looks at the entry itself, not at the folder it points to.
    EXPECT_FALSE(QFileInfo(dir.path() + QStringLiteral("/Charts/8/linked")).isSymLink());
    EXPECT_TRUE(exists(QStringLiteral("precious/data.txt")));
}
