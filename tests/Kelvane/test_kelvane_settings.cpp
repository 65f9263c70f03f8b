// Setting kinds: defaults, the per-region settings file (round trip of every
// kind, hostile files), property signals.
#include "DRMoreSetting.h"
#include "DotPatternSetting.h"
#include "ESFRMoreSetting.h"
#include "Profile.h"
#include "SDrPatchInfo.h"
#include "SFRSetting.h"
#include "SFRplusSetting.h"
#include "SiemensStarSetting.h"
#include "TvLineSet.h"
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds the setting object for a kind number, so that tests can run over the kinds 0 to 6 or take
// the number from a file. An unknown number gives null, which callers have to check before use.
std::unique_ptr<BaseSetting> makeSetting(int kind)
{
    switch (kind) {
    case SET_TVLINE: return std::make_unique<TvLineSet>();
    case SET_SFR: return std::make_unique<SFRSetting>();
    case SET_DRMORE: return std::make_unique<DRMoreSetting>();
    case SET_SIEMENSSTAR: return std::make_unique<SiemensStarSetting>();
    case SET_SFRPLUS: return std::make_unique<SFRplusSetting>();
    case SET_ESFRMORE: return std::make_unique<ESFRMoreSetting>();
    case SET_DOTPATTERN: return std::make_unique<DotPatternSetting>();
    default: return nullptr;
    }
}

// Moves the common members that a settings file stores away from their defaults, so a member that
// was not written or read shows up in expectSameCommon. The seed only shifts spaceLen, which with
// seed 3 becomes 5.5. gamma is left out because the file does not store it.
void fillCommon(BaseSetting& s, int seed)
{
    s.spaceLen = 2.5f + seed;
    s.unit = 3;
    s.pixelType = 2;
    // Non-ASCII letters, quotes and XML markup characters test both the encoding and the escaping.
    s.camera = QStringLiteral("相机 A, \"B\" <x>&y");
    // Small enough to be written with an exponent, as 1e-05, so the reader has to accept that
    // form.
    s.shotTime = 0.00001f;
    s.aperture = 5.6f;
    s.isoSpeed = QStringLiteral("ISO 200");
    s.incidentLux = 235.0f;
    s.barHeight = 12.25f;
    s.lenChartDis = 1500.0f;
    s.colorType = 2;
    // The fraction and the fourth channel would be lost if colours were stored as three whole
    // numbers.
    s.stdColors = {cv::Scalar(1, 2, 3, 0), cv::Scalar(255, 128.5, 0.25, 4)};
    s.densityType = 4;
    s.densities = {2.3f, 0.1f, 1.86f};
    s.imgPath = QStringLiteral("/tmp/some where/图.png");
    s.contrast = 7.5f;
}

// Compares the stored common members and the kind. gamma, profile and appDir are not part of the
// file and are not compared; a member added to the file needs a line here and in fillCommon.
void expectSameCommon(const BaseSetting& a, const BaseSetting& b)
{
    EXPECT_FLOAT_EQ(a.spaceLen, b.spaceLen);
    EXPECT_EQ(a.unit, b.unit);
    EXPECT_EQ(a.pixelType, b.pixelType);
    EXPECT_EQ(a.camera, b.camera);
    EXPECT_FLOAT_EQ(a.shotTime, b.shotTime);
    EXPECT_FLOAT_EQ(a.aperture, b.aperture);
    EXPECT_EQ(a.isoSpeed, b.isoSpeed);
    EXPECT_FLOAT_EQ(a.incidentLux, b.incidentLux);
    EXPECT_FLOAT_EQ(a.barHeight, b.barHeight);
    EXPECT_FLOAT_EQ(a.lenChartDis, b.lenChartDis);
    EXPECT_EQ(a.colorType, b.colorType);
    EXPECT_EQ(a.stdColors, b.stdColors);
    EXPECT_EQ(a.densityType, b.densityType);
    // The lists are compared exactly, so their values must come back from the text as the same
    // floats.
    EXPECT_EQ(a.densities, b.densities);
    EXPECT_EQ(a.imgPath, b.imgPath);
    EXPECT_FLOAT_EQ(a.contrast, b.contrast);
    EXPECT_EQ(a.nSetType, b.nSetType);
}

// Keeps the settings files of each test in a temporary folder. A setting finds its file through
// appDir, so place() has to be called before save() or read(); xmlPath() and writeFile() use the
// same folder scheme, which lets a test plant a file or inspect one that was saved.
class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    template <class T> void place(T& s) { s.appDir = dir.path(); }
    // Must match the path the settings build themselves: region "0" of image "img" is
    // Charts/8/img/0.xml under the application folder.
    QString xmlPath(const QString& img, const QString& roi) const
    {
        return dir.path() + QStringLiteral("/Charts/8/") + img + QLatin1Char('/') + roi + QStringLiteral(".xml");
    }
    void writeFile(const QString& img, const QString& roi, const QByteArray& body)
    {
        QDir().mkpath(dir.path() + QStringLiteral("/Charts/8/") + img);
        QFile f(xmlPath(img, roi));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when f goes out of scope, so the whole body is on disk before the
        // caller reads it.
        f.write(body);
    }
    QTemporaryDir dir;
};

} // namespace

TEST(KelvaneSettings, KindsAndDefaults)
{
    for (int kind = 0; kind <= 6; ++kind) {
        auto s = makeSetting(kind);
        ASSERT_TRUE(s);
        // The constructor of each class sets its kind number, and read() later compares that
        // number with the one in the file.
        EXPECT_EQ(s->nSetType, kind);
        EXPECT_FLOAT_EQ(s->gamma, 1.0f);
        EXPECT_FLOAT_EQ(s->contrast, 10.0f);
        EXPECT_EQ(s->profile, nullptr);
        EXPECT_TRUE(s->densities.isEmpty());
    }
    DRMoreSetting dr;
    // -1 means that no step layout has been chosen.
    EXPECT_EQ(dr.stepType, -1);
    EXPECT_FLOAT_EQ(dr.incidentLux, 235.0f);
    EXPECT_FLOAT_EQ(dr.shotTime, 0.8f);
    EXPECT_FLOAT_EQ(dr.aperture, 8.0f);
    TvLineSet tv;
    EXPECT_EQ(tv.type, 5);
    EXPECT_EQ(tv.dir, 0);
    SiemensStarSetting ss;
    EXPECT_EQ(ss.nRadius, 64);
    EXPECT_EQ(ss.nSegment, 8);
    SFRplusSetting sp;
    EXPECT_EQ(sp.roichoice, 1);
    EXPECT_EQ(sp.roiDir, 2);
    EXPECT_EQ(sp.layType, 1);
    ESFRMoreSetting es;
    EXPECT_DOUBLE_EQ(es.scale, 1.0);
}

TEST(KelvaneSettings, BuiltInDensitiesAndColours)
{
    DRMoreSetting dr;
    dr.inputDensityFromDefault();   // no layout chosen: nothing changes
    EXPECT_TRUE(dr.densities.isEmpty());
    // A layout number that names no layout empties the list; a known layout
    // after it fills it again.
    dr.densities = {1.0f, 2.0f, 3.0f};
    // Layouts are numbered 0 to 4, so 5 is the first number without one.
    dr.stepType = 5;
    dr.inputDensityFromDefault();
    EXPECT_TRUE(dr.densities.isEmpty());
    dr.stepType = 0;
    dr.inputDensityFromDefault();
    ASSERT_EQ(dr.densities.size(), 12);
    EXPECT_FLOAT_EQ(dr.densities.front(), 2.3f);
    EXPECT_FLOAT_EQ(dr.densities.back(), 0.1f);
    // Emptied so that the 36 values checked below cannot be left over from an earlier fill.
    dr.densities.clear();

    Profile profile;
    // setprofile takes this number over as the step type; in the layout table, 4 is the layout
    // with 36 patches.
    profile.patchType = 4;
    QSignalSpy stepSpy(&dr, &DRMoreSetting::stepTypeChanged);
    QSignalSpy profSpy(&dr, &BaseSetting::profileChanged);
    dr.setprofile(&profile);
    EXPECT_EQ(dr.stepType, 4);
    // The step type changes here without its own signal; a listener learns of it through
    // profileChanged.
    EXPECT_EQ(stepSpy.count(), 0);
    EXPECT_EQ(profSpy.count(), 1);
    // Setting the same profile again still signals, as there is no comparison with the current
    // one.
    dr.setprofile(&profile);
    EXPECT_EQ(profSpy.count(), 2);
    dr.inputDensityFromDefault();
    ASSERT_EQ(dr.densities.size(), 36);
    EXPECT_FLOAT_EQ(dr.densities.first(), 6.03f);
    EXPECT_FLOAT_EQ(dr.densities.last(), 0.03f);

    SiemensStarSetting ss;
    ss.inputDensityFromDefault();
    ASSERT_EQ(ss.densities.size(), 16);
    EXPECT_FLOAT_EQ(ss.densities[1], 1.96f);

    SFRplusSetting sp;
    sp.inputDensityFromDefault();
    sp.inputStdColorFromDefault();
    ASSERT_EQ(sp.densities.size(), 20);
    EXPECT_FLOAT_EQ(sp.densities[9], 3.1f);
    ASSERT_EQ(sp.stdColors.size(), 20);
    // Blue, green, red: patch 1 is red 99, green 124, blue 155.
    EXPECT_EQ(sp.stdColors[0], cv::Scalar(155, 124, 99, 0));
    EXPECT_EQ(sp.stdColors[19], cv::Scalar(106, 58, 94, 0));

    ESFRMoreSetting es;
    es.inputDensityFromDefault();
    es.inputStdColorFromDefault();
    EXPECT_EQ(es.densities.size(), 20);
    EXPECT_EQ(es.stdColors.size(), 16);
    // Filling the lists changes neither the kind nor the two source numbers, which stay at 0.
    EXPECT_EQ(es.nSetType, 5);
    EXPECT_EQ(es.densityType, 0);
    EXPECT_EQ(es.colorType, 0);
}

TEST(KelvaneSettings, SignalsOfSetters)
{
    SFRSetting s;
    QSignalSpy lux(&s, &BaseSetting::incidentLuxChanged);
    QSignalSpy gamma(&s, &BaseSetting::gammaChanged);
    QSignalSpy dt(&s, &BaseSetting::densityTypeChanged);
    // setProperty returns true only for a property the class declares, so this also checks that
    // the name is known.
    ASSERT_TRUE(s.setProperty("incidentLux", 300.0f));
    EXPECT_FLOAT_EQ(s.incidentLux, 300.0f);
    EXPECT_EQ(lux.count(), 0);   // the first ten properties store only
    s.setProperty("gamma", 2.2f);
    // The same value a second time, once through the property and once through the setter: two
    // signals.
    s.setGamma(2.2f);
    EXPECT_EQ(gamma.count(), 2);  // signalling setters signal every time
    s.setDensityType(1);
    EXPECT_EQ(dt.count(), 1);

    SiemensStarSetting ss;
    QSignalSpy seg(&ss, &SiemensStarSetting::nSegmentChanged);
    ss.setProperty("nSegment", 16);
    EXPECT_EQ(ss.nSegment, 16);
    EXPECT_EQ(seg.count(), 1);
}

TEST_F(SettingsFile, RoundTripOfEveryKind)
{
    for (int kind = 0; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        auto out = makeSetting(kind);
        place(*out);
        fillCommon(*out, kind);
        if (auto* tv = qobject_cast<TvLineSet*>(out.get())) {
            // Both values differ from the defaults 5 and 0, so a member that was never read cannot
            // pass for a correct one.
            tv->type = 7;
            tv->dir = 3;
        }
        if (auto* dr = qobject_cast<DRMoreSetting*>(out.get()))
            dr->stepType = 3;
        // Each kind gets its own region name, so no kind reads the file of another.
        const QString roi = QString::number(kind);
        ASSERT_EQ(out->save(QStringLiteral("chart"), roi), 0);

        auto in = makeSetting(kind);
        place(*in);
        // Set before the read to show that read() leaves gamma alone and does not reset it to 1.
        in->gamma = 3.0f;
        ASSERT_EQ(in->read(QStringLiteral("chart"), roi), 0);
        // For the grey-step kind this also shows that three densities survive beside a 12-step
        // layout, because their source number is 4; a list with source 0 would have to fit the
        // step type.
        expectSameCommon(*out, *in);
        EXPECT_FLOAT_EQ(in->gamma, 3.0f);   // not stored
        if (auto* tv = qobject_cast<TvLineSet*>(in.get())) {
            EXPECT_EQ(tv->type, 7);
            EXPECT_EQ(tv->dir, 3);
        }
        if (auto* dr = qobject_cast<DRMoreSetting*>(in.get())) {
            EXPECT_EQ(dr->stepType, 3);
        }
    }
}

// Pins the file format itself: the root, the order of the sections, the number format and the
// indentation. A round trip alone would not notice a change made to the writer and the reader
// alike, yet files saved earlier would no longer read the same.
TEST_F(SettingsFile, FileLayout)
{
    TvLineSet s;
    place(s);
    s.densities = {0.00001f};
    s.stdColors = {cv::Scalar(1, 2, 3, 0)};
    s.incidentLux = 235.0f;
    s.shotTime = 0.8f;
    ASSERT_EQ(s.save(QStringLiteral("img"), QStringLiteral("0")), 0);
    QFile f(xmlPath(QStringLiteral("img"), QStringLiteral("0")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(text));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("tarvo_root"));
    // The order matters as well as the names, since the whole list is compared.
    QStringList sections;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        sections << e.tagName();
    EXPECT_EQ(sections, QStringList({"mtf", "camera", "scene", "stdColor", "stdDensity", "extra", "special"}));
    EXPECT_EQ(root.firstChildElement("scene").firstChildElement("lux").text(), QStringLiteral("235"));
    // 0.8f widened to double is 0.800000011920929; the text has to stop at the digits a float
    // really carries.
    EXPECT_EQ(root.firstChildElement("camera").firstChildElement("shoot").text(), QStringLiteral("0.8"));
    // The entry is taken by position, since only the enclosing list element is of interest here.
    EXPECT_EQ(root.firstChildElement("stdDensity").firstChildElement("eleStdDensity").firstChildElement().text(),
              QStringLiteral("1e-05"));
    EXPECT_EQ(root.firstChildElement("stdColor").firstChildElement("eleStdColor").firstChildElement().text(),
              QStringLiteral("1,2,3,0"));
    EXPECT_EQ(root.firstChildElement("extra").firstChildElement("setType").text(), QStringLiteral("0"));
    EXPECT_EQ(root.firstChildElement("special").firstChildElement("tvlineType").text(), QStringLiteral("5"));
    EXPECT_TRUE(text.contains(QStringLiteral("\n    <mtf>")));   // indentation of 4
}

TEST_F(SettingsFile, MissingFolderAndFile)
{
    SFRSetting s;
    place(s);
    // -2 means that the image folder is missing and -1 that the folder is there but the file is
    // not, so a caller can tell the two apart.
    EXPECT_EQ(s.read(QStringLiteral("nochart"), QStringLiteral("nofile")), -2);
    QDir().mkpath(dir.path() + QStringLiteral("/Charts/8/chart"));
    EXPECT_EQ(s.read(QStringLiteral("chart"), QStringLiteral("nofile")), -1);
    // Saving into a missing image folder creates it; saving again replaces.
    s.camera = QStringLiteral("first");
    EXPECT_EQ(s.save(QStringLiteral("new"), QStringLiteral("1")), 0);
    s.camera = QStringLiteral("second");
    EXPECT_EQ(s.save(QStringLiteral("new"), QStringLiteral("1")), 0);
    SFRSetting r;
    place(r);
    // A fresh object does the reading, so the camera name can only come from the file.
    EXPECT_EQ(r.read(QStringLiteral("new"), QStringLiteral("1")), 0);
    EXPECT_EQ(r.camera, QStringLiteral("second"));
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/Charts/8/new")).entryList(QDir::Files),
              QStringList({"1.xml"}));   // no temporary left behind
}

TEST_F(SettingsFile, NamesThatAreNoPathElementAreRefused)
{
    SFRSetting s;
    place(s);
    // Each name is tried as the image and as the region, because both become parts of the path.
    // Empty, "." and ".." would change the folder, and the others contain a separator.
    const QStringList bad = {"", ".", "..", "a/b", "a\\b", "../x"};
    for (const QString& name : bad) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_LT(s.save(name, QStringLiteral("0")), 0);
        EXPECT_LT(s.save(QStringLiteral("img"), name), 0);
        EXPECT_LT(s.read(name, QStringLiteral("0")), 0);
        EXPECT_LT(s.read(QStringLiteral("img"), name), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/Charts/x.xml")));
    // An empty image name or "." with region "0" would have ended up here, beside the chart
    // folders.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/Charts/8/0.xml")));
}

TEST_F(SettingsFile, HostileFilesLeaveEverythingUnchanged)
{
    struct Case { const char* name; QByteArray body; };
    // Most bodies carry a lux of 99 where fillCommon sets 235, so a reader that applied members
    // before judging the whole file would be caught. The "other kind" body is well formed and
    // fails only by its setType. The binary body gives its length, 4 + 12 = 16 bytes, because a C
    // string would end at the leading zero.
    const Case cases[] = {
        {"malformed", "<?xml version=\"1.0\"?><tarvo_root><mtf><unit>3</unit></mtf"},
        {"truncated", "<tarvo_root><scene><lux>99</lux></scene><extra><path>x</path>"},
        {"empty", ""},
        {"wrong root", "<other><scene><lux>99</lux></scene></other>"},
        {"other kind", "<tarvo_root><scene><lux>99</lux></scene><extra><setType>0</setType></extra>"
                       "<special><tvlineType>9</tvlineType></special></tarvo_root>"},
        {"binary", QByteArray("\x00\x01\xff\xfe<tarvo_root>", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("bad"), QStringLiteral("0"), c.body);
        SFRSetting s;
        place(s);
        fillCommon(s, 1);
        // A second object filled in the same way serves as the reference for what s held before
        // the read.
        SFRSetting before;
        fillCommon(before, 1);
        EXPECT_LT(s.read(QStringLiteral("bad"), QStringLiteral("0")), 0);
        expectSameCommon(before, s);
        EXPECT_EQ(s.nSetType, SET_SFR);
    }
}

// Files far beyond any settings file are refused with a message before a
// document is built: 50,000 nested elements would overflow the parser's stack.
TEST_F(SettingsFile, OversizedAndDeeplyNestedFilesAreRefused)
{
    // A valid lux stands at the front of each body, so a partly applied file would change
    // incidentLux from 235 to 99.
    QByteArray deep = "<tarvo_root><scene><lux>99</lux></scene>";
    for (int i = 0; i < 50000; ++i)
        deep += "<a>";
    deep += "</tarvo_root>";
    QByteArray large = "<tarvo_root><scene><lux>99</lux></scene><camera><name>";
    // The size limit is tested with one long text of 2 MiB, without any deep nesting.
    large += QByteArray(2 * 1024 * 1024, 'x');
    large += "</name></camera></tarvo_root>";
    QByteArray nested33 = "<tarvo_root><scene><lux>99</lux></scene>";
    // The root counts as the first level, so 32 elements inside it make 33, one more than is read.
    for (int i = 0; i < 32; ++i)
        nested33 += "<a>";
    for (int i = 0; i < 32; ++i)
        nested33 += "</a>";
    nested33 += "</tarvo_root>";
    const std::pair<const char*, QByteArray> cases[] = {{"deep", deep}, {"large", large}, {"33 levels", nested33}};
    RecordingNotifier notes;
    // Messages go to the local recorder from here on. It is taken out again at the end of the
    // test, as the notifier must not outlive notes.
    setNotifier(&notes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Emptied for each case, so the count of one below belongs to this file alone.
        notes.messages.clear();
        writeFile(QStringLiteral("big"), QStringLiteral("0"), c.second);
        SFRSetting s;
        place(s);
        fillCommon(s, 1);
        SFRSetting before;
        fillCommon(before, 1);
        EXPECT_LT(s.read(QStringLiteral("big"), QStringLiteral("0")), 0);
        expectSameCommon(before, s);
        ASSERT_EQ(notes.messages.size(), 1);
        // The wording tells a refusal by the limits apart from a parser error; the first body, for
        // one, is malformed too.
        EXPECT_TRUE(notes.messages.first().text.contains(QStringLiteral("refused")));
    }
    // 32 levels are still read.
    QByteArray nested32 = "<tarvo_root><scene><lux>99</lux></scene>";
    // 31 elements and the root make 32 levels, the deepest nesting that is accepted.
    for (int i = 0; i < 31; ++i)
        nested32 += "<a>";
    for (int i = 0; i < 31; ++i)
        nested32 += "</a>";
    nested32 += "</tarvo_root>";
    writeFile(QStringLiteral("big"), QStringLiteral("0"), nested32);
    SFRSetting s;
    place(s);
    EXPECT_GE(s.read(QStringLiteral("big"), QStringLiteral("0")), 0);
    // The unknown elements are passed over and the lux in front of them is still applied.
    EXPECT_FLOAT_EQ(s.incidentLux, 99.0f);
    setNotifier(nullptr);
}

TEST_F(SettingsFile, HostileNumbersReadAsZero)
{
    // Bad numbers do not make the read fail: each one gives 0 and the rest of the file is used.
    // The unit is too large for an int and 1e39 is beyond the float range of about 3.4e38, while
    // the contrast lies just inside it and is kept. Spaces around a number, as in " 2 ", do no
    // harm.
    writeFile(QStringLiteral("num"), QStringLiteral("0"),
              "<tarvo_root>"
              "<mtf><spacePixel>nan</spacePixel><unit>99999999999999</unit><pixelSpaceType> 2 </pixelSpaceType></mtf>"
              "<camera><shoot>inf</shoot><aperture>1e999</aperture></camera>"
              "<scene><lux>-inf</lux><barHeight>1e39</barHeight><lenChartDis>abc</lenChartDis></scene>"
              "<stdColor><eleStdColor><c>1,2</c><c>1,2,3,4,5</c><c>nan,inf,,7</c><c></c></eleStdColor></stdColor>"
              "<stdDensity><source>1</source>"
              "<eleStdDensity><d>1.5</d><d>NaN</d><d>1,5</d><d>0x10</d></eleStdDensity></stdDensity>"
              "<extra><contrast>3.40282e+38</contrast><setType>2</setType></extra>"
              "<special><grayStepType>1e5</grayStepType></special>"
              "</tarvo_root>");
    DRMoreSetting s;
    place(s);
    // Starts at 4, so the 0 below shows that the element was read and its text, 1e5, was not taken
    // as a whole number.
    s.stepType = 4;
    ASSERT_EQ(s.read(QStringLiteral("num"), QStringLiteral("0")), 0);
    EXPECT_EQ(s.spaceLen, 0.0f);
    EXPECT_EQ(s.unit, 0);
    EXPECT_EQ(s.pixelType, 2);
    EXPECT_EQ(s.shotTime, 0.0f);
    EXPECT_EQ(s.aperture, 0.0f);
    EXPECT_EQ(s.incidentLux, 0.0f);
    EXPECT_EQ(s.barHeight, 0.0f);
    EXPECT_EQ(s.lenChartDis, 0.0f);
    EXPECT_FLOAT_EQ(s.contrast, 3.40282e+38f);
    EXPECT_EQ(s.stepType, 0);
    // Missing or unreadable channels become 0 and channels after the fourth are dropped: "1,2"
    // gives (1, 2, 0, 0) and "nan,inf,,7" gives (0, 0, 0, 7). An empty entry still counts as a
    // colour, so the later ones keep their places.
    const QVector<cv::Scalar> colors = {cv::Scalar(1, 2, 0, 0), cv::Scalar(1, 2, 3, 4), cv::Scalar(0, 0, 0, 7),
                                        cv::Scalar(0, 0, 0, 0)};
    EXPECT_EQ(s.stdColors, colors);
    // Bad entries stay in the list as 0 and do not shorten it. The source is 1, so four values are
    // kept although step type 0 has twelve steps.
    const QVector<float> dens = {1.5f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(s.densities, dens);
}

// A grey-step setting whose built-in densities do not fit its step type (a
// file written when a new step type kept the densities of the type before)
// reads with the step type's own list; a list that fits, or one the operator
// took from a file, reads as it stands.
TEST_F(SettingsFile, GreyStepSettingReadsTheDensitiesOfItsOwnStepType)
{
    // Takes the expected list from a fresh setting, so the test does not repeat the density
    // tables.
    auto builtIn = [](int type) {
        DRMoreSetting d;
        d.stepType = type;
        d.inputDensityFromDefault();
        return d.densities;
    };
    const QVector<float> twelve = builtIn(DR_12_ISO14524);
    const QVector<float> thirtySix = builtIn(DR_36_High_DR);
    ASSERT_EQ(twelve.size(), 12);
    ASSERT_EQ(thirtySix.size(), 36);
    // The right number of values but not the built-in ones: 0, 0.25, 0.5 and so on up to 2.75. It
    // shows that the length of the list decides whether it fits, not its contents.
    QVector<float> ownTwelve;
    for (int i = 0; i < 12; ++i)
        ownTwelve << 0.25f * float(i);

    struct Case
    {
        const char* name;
        int stepType;
        // Stored as densityType: 0 for the built-in list, 1 for densities taken from a file.
        int source;
        QVector<float> written;
        QVector<float> expected;
    };
    // With source 0, 36 values for 12 steps and no values for 36 steps are both replaced, while 12
    // values for 12 steps stay. With source 1 even 36 values for 12 steps stay.
    const Case cases[] = {
        {"12 steps with the 36 of the HDR chart", DR_12_ISO14524, 0, thirtySix, twelve},
        {"HDR chart without densities", DR_36_High_DR, 0, {}, thirtySix},
        {"12 steps with 12 values of their own", DR_12_ISO14524, 0, ownTwelve, ownTwelve},
        {"36 values taken from a file", DR_12_ISO14524, 1, thirtySix, thirtySix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DRMoreSetting out;
        place(out);
        out.stepType = c.stepType;
        out.densityType = c.source;
        out.densities = c.written;
        ASSERT_EQ(out.save(QStringLiteral("grey"), QStringLiteral("0")), 0);
        DRMoreSetting in;
        place(in);
        ASSERT_EQ(in.read(QStringLiteral("grey"), QStringLiteral("0")), 0);
        EXPECT_EQ(in.stepType, c.stepType);
        // Replacing the list does not change the recorded source.
        EXPECT_EQ(in.densityType, c.source);
        EXPECT_EQ(in.densities, c.expected);
    }
}

TEST_F(SettingsFile, PartialFilesKeepWhatTheyDoNotName)
{
    // No special section, no list elements: only the named members change.
    writeFile(QStringLiteral("part"), QStringLiteral("0"),
              "<tarvo_root><stdColor><source>1</source></stdColor><!-- note --><unknown/></tarvo_root>");
    TvLineSet s;
    place(s);
    // Values that differ from the defaults, so a reset to the defaults would be noticed as well as
    // a wrong read.
    s.type = 9;
    s.stdColors = {cv::Scalar(5, 5, 5, 0)};
    s.densities = {1.0f};
    ASSERT_EQ(s.read(QStringLiteral("part"), QStringLiteral("0")), 0);
    EXPECT_EQ(s.colorType, 1);
    // The stdColor section is present but has no list element, which leaves the list as it was and
    // does not empty it.
    EXPECT_EQ(s.stdColors.size(), 1);
    EXPECT_EQ(s.densities.size(), 1);
    EXPECT_EQ(s.type, 9);
    // A file without setType is accepted and the object keeps its own kind.
    EXPECT_EQ(s.nSetType, SET_TVLINE);
}

TEST_F(SettingsFile, AnotherKindsFileIsRefused)
{
    TvLineSet tv;
    place(tv);
    tv.type = 7;
    tv.dir = 3;
    tv.camera = QStringLiteral("tv");
    // save() writes the kind number into the file, and the read below is refused because of it.
    ASSERT_EQ(tv.save(QStringLiteral("k"), QStringLiteral("0")), 0);
    SFRSetting sfr;
    place(sfr);
    sfr.camera = QStringLiteral("mine");
    EXPECT_LT(sfr.read(QStringLiteral("k"), QStringLiteral("0")), 0);
    EXPECT_EQ(sfr.nSetType, SET_SFR);
    // The kind is checked before any common member is taken over, so a refused file leaves the
    // camera name alone.
    EXPECT_EQ(sfr.camera, QStringLiteral("mine"));
}

namespace {
// A kind whose own section can be made to fail.
class FlakySetting : public BaseSetting
{
public:
    // Returned by both overrides, so one assignment makes reading and saving fail alike.
    int specialResult = 0;
    TARVORETURN loadSpecial(QDomDocument&) override { return specialResult; }
    TARVORETURN saveSpecial(QDomDocument&) override { return specialResult; }
};
} // namespace

TEST_F(SettingsFile, FailedSpecialSectionKeepsTheEarlierFile)
{
    FlakySetting s;
    place(s);
    // The class does not choose a kind itself, so the test gives it one.
    s.nSetType = SET_SFR;
    s.camera = QStringLiteral("first");
    ASSERT_EQ(s.save(QStringLiteral("f"), QStringLiteral("0")), 0);
    QFile f(xmlPath(QStringLiteral("f"), QStringLiteral("0")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Closed before the next save, because Windows does not let an open file be replaced.
    f.close();

    s.camera = QStringLiteral("second");
    s.specialResult = -5;
    EXPECT_EQ(s.save(QStringLiteral("f"), QStringLiteral("0")), -5);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The special section is written before the file on disk is replaced, so its failure leaves
    // the earlier file intact, still with the camera name "first".
    EXPECT_EQ(f.readAll(), before);
    f.close();

    // The kind's read result is the read's result; the common members are read.
    writeFile(QStringLiteral("f"), QStringLiteral("1"),
              "<tarvo_root><camera><name>third</name></camera><special/></tarvo_root>");
    EXPECT_EQ(s.read(QStringLiteral("f"), QStringLiteral("1")), -5);
    // Unlike a refused file, this one has already changed the common members when the kind's own
    // section fails. A caller that gets such an error cannot assume that the object is unchanged.
    EXPECT_EQ(s.camera, QStringLiteral("third"));
}

namespace {

// The settings files kept as they were written: one per shipped chart with
// the settings kind its page uses and the chart's built-in references
// (tests/Kelvane/settings_files), one with every field away from its
// default, and any settings file shipped in the chart catalogue.
QStringList settingsFiles()
{
    QStringList files;
    const QString folders[] = {tarvotest::fixturePath(QStringLiteral("Kelvane/settings_files")),
                               QDir(tarvotest::fixturePath(QStringLiteral(".."))).filePath(QStringLiteral("Tarvotest/Charts"))};
    for (const QString& folder : folders) {
        // A folder that does not exist simply yields no files; the minimum count in the test that
        // uses this list catches that.
        QDirIterator it(folder, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // QDirIterator promises no order; sorting makes the runs comparable.
    files.sort();
    return files;
}

// Uses EXPECT because ASSERT can only stand in functions that return nothing. If reading fails,
// the calling test is marked as failed but goes on with the bytes it has.
QByteArray bytesOf(const QString& path)
{
    QByteArray bytes;
    EXPECT_TRUE(tarvotest::readBytes(path, &bytes)) << path.toStdString();
    return bytes;
}

} // namespace

// Reading a settings file and saving it again gives the same bytes.
TEST_F(SettingsFile, EveryShippedSettingsFileRoundTripsByteForByte)
{
    const QStringList files = settingsFiles();
    // Without a minimum, an empty list would let the loop below pass without testing anything.
    ASSERT_GE(files.size(), 12);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray original = bytesOf(file);
        QDomDocument doc;
        ASSERT_TRUE(doc.setContent(original));
        // The kind is taken straight from the XML, as the right class has to exist before read()
        // can accept the file.
        const int kind = doc.documentElement().firstChildElement(QStringLiteral("extra"))
                             .firstChildElement(QStringLiteral("setType")).text().toInt();
        auto s = makeSetting(kind);
        ASSERT_TRUE(s);
        place(*s);
        // The work is done on a copy in the temporary folder, and the result goes to a second
        // name, so the kept files are never written to.
        writeFile(QStringLiteral("shipped"), QStringLiteral("in"), original);
        ASSERT_EQ(s->read(QStringLiteral("shipped"), QStringLiteral("in")), 0);
        ASSERT_EQ(s->save(QStringLiteral("shipped"), QStringLiteral("out")), 0);
        const QByteArray saved = bytesOf(xmlPath(QStringLiteral("shipped"), QStringLiteral("out")));
        // Equal bytes cover what a comparison of members would miss: the order of elements,
        // indentation, number format and escaping.
        EXPECT_EQ(saved, original);
    }
}

// Each common field has its own element: a change to one member shows in
// that element only, and reads back into a fresh setting.
TEST_F(SettingsFile, EveryFieldSurvivesARoundTripOnItsOwn)
{
    struct Case
    {
        const char* section;
        const char* tag;
        // Changes exactly one member of a setting that is otherwise at its defaults.
        std::function<void(BaseSetting&)> change;
        QString text;   // the element's text; entries of a list joined by "|"
    };
    const Case cases[] = {
        {"mtf", "spacePixel", [](BaseSetting& s) { s.spaceLen = 4.75f; }, "4.75"},
        {"mtf", "unit", [](BaseSetting& s) { s.unit = 3; }, "3"},
        {"mtf", "pixelSpaceType", [](BaseSetting& s) { s.pixelType = 2; }, "2"},
        {"camera", "name", [](BaseSetting& s) { s.camera = QStringLiteral("相机 <1> & 2"); }, "相机 <1> & 2"},
        {"camera", "shoot", [](BaseSetting& s) { s.shotTime = 0.00025f; }, "0.00025"},
        {"camera", "aperture", [](BaseSetting& s) { s.aperture = 2.8f; }, "2.8"},
        {"camera", "isospeed", [](BaseSetting& s) { s.isoSpeed = QStringLiteral("ISO 800"); }, "ISO 800"},
        {"scene", "lux", [](BaseSetting& s) { s.incidentLux = 1200.0f; }, "1200"},
        {"scene", "barHeight", [](BaseSetting& s) { s.barHeight = 12.5f; }, "12.5"},
        {"scene", "lenChartDis", [](BaseSetting& s) { s.lenChartDis = 850.0f; }, "850"},
        {"stdColor", "source", [](BaseSetting& s) { s.colorType = 2; }, "2"},
        {"stdColor", "eleStdColor",
         [](BaseSetting& s) { s.stdColors = {cv::Scalar(1, 2.5, 3, 0), cv::Scalar(255, 0, 128, 4)}; },
         "1,2.5,3,0|255,0,128,4"},
        {"stdDensity", "source", [](BaseSetting& s) { s.densityType = 4; }, "4"},
        {"stdDensity", "eleStdDensity", [](BaseSetting& s) { s.densities = {2.3f, 0.05f}; }, "2.3|0.05"},
        {"extra", "path", [](BaseSetting& s) { s.imgPath = QStringLiteral("/tmp/图 a.png"); }, "/tmp/图 a.png"},
        {"extra", "contrast", [](BaseSetting& s) { s.contrast = 6.5f; }, "6.5"},
    };
    // Fetches the text of one element in the form the table uses. A missing element gives a
    // marker, so it cannot be confused with an empty one.
    auto elementText = [](const QByteArray& bytes, const char* section, const char* tag) {
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(bytes));
        const QDomElement e = doc.documentElement().firstChildElement(QLatin1String(section))
                                  .firstChildElement(QLatin1String(tag));
        if (e.isNull())
            return QStringLiteral("(missing)");
        if (e.firstChildElement().isNull())
            return e.text();
        // text() on the list element would run the entries together, 2.3 and 0.05 becoming
        // "2.30.05"; joining them by hand keeps their borders visible.
        QStringList entries;
        for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
            entries << k.text();
        return entries.join(QLatin1Char('|'));
    };

    // The file of an unchanged setting is the reference for each of the cases.
    SFRSetting plain;
    place(plain);
    ASSERT_EQ(plain.save(QStringLiteral("field"), QStringLiteral("plain")), 0);
    const QByteArray plainBytes = bytesOf(xmlPath(QStringLiteral("field"), QStringLiteral("plain")));
    EXPECT_EQ(elementText(plainBytes, "extra", "setType"), QStringLiteral("1"));

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.tag);
        SFRSetting out;
        place(out);
        c.change(out);
        ASSERT_EQ(out.save(QStringLiteral("field"), QStringLiteral("changed")), 0);
        const QByteArray bytes = bytesOf(xmlPath(QStringLiteral("field"), QStringLiteral("changed")));
        EXPECT_EQ(elementText(bytes, c.section, c.tag), c.text);
        // The new value has to differ from the default, otherwise the check above would pass even
        // if the change had no effect on the file.
        EXPECT_NE(elementText(plainBytes, c.section, c.tag), c.text);
        // Every other element keeps the text of the unchanged setting.
        for (const Case& other : cases) {
            // other refers into the same table, so comparing addresses finds the case under test.
            if (&other == &c)
                continue;
            EXPECT_EQ(elementText(bytes, other.section, other.tag), elementText(plainBytes, other.section, other.tag))
                << other.section << "/" << other.tag;
        }

        SFRSetting in;
        place(in);
        ASSERT_EQ(in.read(QStringLiteral("field"), QStringLiteral("changed")), 0);
        // Also compares the members that were not changed, so a value read into the wrong member
        // is found as well.
        expectSameCommon(out, in);
    }
}
