// The starter chart catalogue shipped in the application folder: every
// family loads, every chart has its sample picture, and the reference files
// it names agree with the built-in values of the matching setting kinds.
#include "DRMoreSetting.h"
#include "ESFRMoreSetting.h"
#include "Notifier.h"
#include "Profile.h"
#include "RecordingNotifier.h"
#include "SFRplusSetting.h"
#include "SiemensStarSetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QFileInfo>
#include <QImage>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Loads the charts of families 0 to 7 through Profile and checks them against what lies on disk,
// then compares density and colour files with the values the setting classes produce themselves.
// Group names are read straight from config.ini with QSettings, so the list of charts to try does
// not depend on Profile. A family is chosen with setType before update selects a chart, and a
// setting gets its appDir and profile before it loads from them.
QString appDir()
{
    const QString env = qEnvironmentVariable("TARVO_APP_DIR");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin") : env;
}

QStringList groupsOf(int family)
{
    QSettings s(QStringLiteral("%1/Charts/%2/config.ini").arg(appDir()).arg(family), QSettings::IniFormat);
    // The codec has to be set before the first read, or names outside ASCII would be decoded
    // wrongly; the group names also form the picture paths.
    s.setIniCodec("UTF-8");
    return s.childGroups();
}

} // namespace

TEST(KelvaneCatalogue, EveryFamilyLoadsWithPicturesAndTests)
{
    RecordingNotifier rec;
    setNotifier(&rec);
    for (int family = 0; family <= 7; ++family) {
        SCOPED_TRACE(family);
        const QStringList groups = groupsOf(family);
        ASSERT_FALSE(groups.isEmpty()) << "no catalogue in " << appDir().toStdString();
        Profile profile;
        profile.appDir = appDir();
        profile.setType(family);
        ASSERT_NE(profile.m_pSettings, nullptr);
        // The set starts afresh for each family, so an index may recur in another family but not
        // within one. Density back-ups are named by type and index, as in 2_3_den.csv, so a shared
        // index would mix the files of two charts.
        QSet<int> indices;
        for (const QString& g : groups) {
            SCOPED_TRACE(g.toStdString());
            profile.update(g);
            EXPECT_EQ(profile.type, family);
            EXPECT_FALSE(profile.test.isEmpty());
            EXPECT_EQ(profile.test.size(), profile.modelList().size());
            EXPECT_FALSE(indices.contains(profile.index));
            indices.insert(profile.index);
            const QImage sample(QStringLiteral("%1/Charts/%2/%3.png").arg(appDir()).arg(family).arg(g));
            EXPECT_FALSE(sample.isNull());
            EXPECT_GT(sample.width(), 100);

            // Files named by the chart exist and load.
            DRMoreSetting setting;
            setting.appDir = appDir();
            setting.setprofile(&profile);
            if (!profile.density.isEmpty()) {
                setting.inputDenstyFromProfile();
                EXPECT_FALSE(setting.densities.isEmpty());
                if (profile.patchType >= 0 && family == 2) {
                    // The copy must be taken first, because inputDensityFromDefault replaces the
                    // same densities list.
                    const QVector<float> fromFile = setting.densities;
                    setting.inputDensityFromDefault();
                    EXPECT_EQ(fromFile, setting.densities);
                }
            }
            if (!profile.stdColor.isEmpty()) {
                setting.inputStdColorFromProfile();
                EXPECT_FALSE(setting.stdColors.isEmpty());
            }
        }
    }
    // Successful loads post messages too, so only critical ones count as failures here.
    for (const auto& m : rec.messages)
        EXPECT_NE(m.kind, Notifier::Critical) << m.text.toStdString();
    setNotifier(nullptr);
    // The loop stops at 7; for family 8, where custom charts are saved, only the presence of the
    // catalogue file is checked.
    EXPECT_TRUE(QFileInfo(appDir() + QStringLiteral("/Charts/8/config.ini")).isFile());
}

TEST(KelvaneCatalogue, ReferenceFilesMatchTheBuiltInValues)
{
    RecordingNotifier rec;
    setNotifier(&rec);
    Profile profile;
    profile.appDir = appDir();

    struct Case { int family; const char* chart; BaseSetting* builtIn; };
    ESFRMoreSetting esfr;
    SFRplusSetting sfrplus;
    SiemensStarSetting siemens;
    const Case cases[] = {{0, "eSFR", &esfr}, {0, "SFRplus", &sfrplus}, {0, "SiemensStar", &siemens}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        profile.setType(c.family);
        profile.update(QString::fromLatin1(c.chart));
        c.builtIn->appDir = appDir();
        c.builtIn->setprofile(&profile);
        c.builtIn->inputDenstyFromProfile();
        const QVector<float> fileDensities = c.builtIn->densities;
        c.builtIn->inputDensityFromDefault();
        // The comparison is exact: a value in the file must parse to the very same float as the
        // built-in one, so a rounded entry fails.
        EXPECT_EQ(fileDensities, c.builtIn->densities);
        if (!profile.stdColor.isEmpty()) {
            c.builtIn->inputStdColorFromProfile();
            const QVector<cv::Scalar> fileColors = c.builtIn->stdColors;
            c.builtIn->inputStdColorFromDefault();
            EXPECT_EQ(fileColors, c.builtIn->stdColors);
        }
    }
    setNotifier(nullptr);
}
