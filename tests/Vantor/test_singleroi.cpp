// Single-ROI analyser: preconditions, the rectangle test, the three
// measuring branches and the order of its signals.
#include "LibraryMtf.h"
#include "SlantedEdgeRender.h"
#include "AnalyserProbe.h"
#include "CallAlg.h"
#include "ImgCvt.h"
#include "MtfResult.h"
#include "Profile.h"
#include "Roi.h"
#include "SingleRoiVantor.h"
#include "TvLineInput.h"
#include "TvLineResult.h"
#include "TvLineSet.h"

#include <QPointer>
#include <QSignalSpy>
#include <RecordingNotifier.h>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace {

// A photograph with a dark/light edge slanted by 5 degrees through its
// centre, blurred by a Gaussian of 2 pixels.
cv::Mat slantedEdge(int w = 240, int h = 200)
{
    mtftest::EdgeSpec e;
    e.width = w;
    e.height = h;
    e.cx = w / 2.0;
    e.cy = h / 2.0;
    e.sigma = 2.0;
    return mtftest::renderEdge(e);
}

QImage slantedEdgePhoto(int w = 240, int h = 200)
{
    return ImgCvt::cvmatToQImage(slantedEdge(w, h));
}

struct Fixture
{
    SingleRoiVantor a{nullptr};
    Profile profile{nullptr};
    TvLineSet setting{nullptr};
    Roi roi{nullptr};
    RecordingNotifier notes;
    AnalyserProbe probe{&a};

    explicit Fixture(QImage img = slantedEdgePhoto())
    {
        setNotifier(&notes);
        a.srcImg = img;
        a.setprofile(&profile);
        a.setSetting(&setting);
        roi.x = 70;
        roi.y = 40;
        roi.width = 100;
        roi.height = 120;
        a.setRoi(&roi);
    }
    ~Fixture() { setNotifier(nullptr); }
    TARVORETURN run()
    {
        ObjectBase* out = nullptr;
        const TARVORETURN hr = a.doAnalysis(&out);
        EXPECT_EQ(out, probe.finished);
        return hr;
    }
};

TEST(SingleRoiVantor, RoiPropertyAndSignal)
{
    SingleRoiVantor a(nullptr);
    QSignalSpy changed(&a, &SingleRoiVantor::roiChanged);
    Roi r(nullptr);
    EXPECT_TRUE(a.setProperty("roi", QVariant::fromValue(&r)));
    EXPECT_EQ(a.roi, &r);
    EXPECT_EQ(a.property("roi").value<Roi*>(), &r);
    EXPECT_EQ(changed.count(), 1);
}

TEST(SingleRoiVantor, MissingProfileSettingOrRoi)
{
    {
        Fixture f;
        f.a.setprofile(nullptr);
        f.a.startAnalysis();
        EXPECT_EQ(f.probe.events, (QStringList{"analysising", "analysisFailed"}));
    }
    {
        Fixture f;
        f.a.setSetting(nullptr);
        EXPECT_EQ(f.run(), TARVO_ERROR_INVALID_PARAM);
    }
    {
        Fixture f;
        f.a.setRoi(nullptr);
        EXPECT_EQ(f.run(), TARVO_ERROR_INVALID_PARAM);
        EXPECT_TRUE(f.notes.messages.isEmpty());
    }
}

// Regions that are not a non-empty rectangle inside the image are refused
// with "ROI Para Error!" before anything is cut out of the image.
TEST(SingleRoiVantor, BadRegionsAreRefused)
{
    struct Case { cv::Rect r; int method; };
    const Case cases[] = {
        {{171, 40, 70, 50}, 1},   // one past the right edge (image 240 wide)
        {{0, 151, 50, 50}, 1},    // one past the bottom
        {{-1, 0, 50, 50}, 1},
        {{10, 10, 0, 50}, 0},     // zero width
        {{10, 10, 50, 0}, 0},     // zero height
        {{10, 10, -5, 50}, 11},
        {{2147483000, 0, 2000, 10}, 1},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.roi.x = c.r.x;
        f.roi.y = c.r.y;
        f.roi.width = c.r.width;
        f.roi.height = c.r.height;
        f.roi.method = c.method;
        f.a.startAnalysis();
        EXPECT_EQ(f.probe.events, (QStringList{"analysising", "analysisFailed"})) << c.r;
        ASSERT_EQ(f.notes.messages.size(), 1) << c.r;
        EXPECT_EQ(f.notes.messages[0].title, QStringLiteral("ROI Para Error!"));
        EXPECT_EQ(f.notes.messages[0].kind, Notifier::Critical);
    }
    // No image at all: every region is outside it.
    Fixture empty{QImage()};
    empty.roi.method = 1;
    EXPECT_EQ(empty.run(), TARVO_ERROR_INVALID_PARAM);
}

TEST(SingleRoiVantor, KindsWithoutABranchAnswerZeroSilently)
{
    for (int method : {-1, 3, 8, 13}) {
        Fixture f;
        f.roi.method = method;
        f.a.startAnalysis();
        EXPECT_EQ(f.probe.events, QStringList{"analysising"}) << method;
        EXPECT_EQ(f.roi.result, nullptr);
    }
}

TEST(SingleRoiVantor, EdgeTouchingTheBorderIsMeasured)
{
    Fixture f;
    f.roi.x = 140;
    f.roi.width = 100;  // x + w == image width
    f.roi.method = 1;
    f.run();
    EXPECT_TRUE(f.notes.messages.isEmpty());
    ASSERT_TRUE(f.probe.events.contains("analysisFinished"));
    EXPECT_EQ(f.roi.result, f.probe.finished);
    f.roi.setResult(nullptr);
}

TEST(SingleRoiVantor, MtfRunHandsTheRecordToThePageAndTheRoi)
{
    Fixture f;
    f.roi.method = 1;
    f.a.startAnalysis();
    ASSERT_EQ(f.probe.events, (QStringList{"analysising", "analysisFinished"}));
    auto* rec = dynamic_cast<MtfResult*>(f.probe.finished);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_nResult, 0);
    EXPECT_EQ(rec->roi, cv::Rect(70, 40, 100, 120));
    EXPECT_EQ(rec->m_image.cols, 240);  // the whole image, cut by the run
    EXPECT_EQ(f.roi.result, rec);
    EXPECT_TRUE(f.roi.bSuccess);
    // The region of the page's photograph, measured as the library measures it.
    const std::unique_ptr<MtfResult> direct = libraryMtf(slantedEdge(), cv::Rect(70, 40, 100, 120));
    ASSERT_NE(direct, nullptr);
    ASSERT_EQ(rec->mtf50.size(), 4);
    EXPECT_EQ(rec->mtf50, direct->mtf50);
    EXPECT_EQ(rec->mtf30, direct->mtf30);

    // The next run replaces (and frees) the previous record.
    QPointer<QObject> first = rec;
    f.a.startAnalysis();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(f.roi.result, f.probe.finished);
    f.roi.setResult(nullptr);
}

TEST(SingleRoiVantor, FailingMtfRunIsSignalledBothWays)
{
    QImage flat(240, 200, QImage::Format_RGB32);
    flat.fill(QColor(120, 120, 120));
    Fixture f(flat);
    f.roi.method = 1;
    f.a.startAnalysis();
    ASSERT_EQ(f.probe.events, (QStringList{"analysising", "analysisFinished", "analysisFailed"}));
    auto* rec = dynamic_cast<MtfResult*>(f.probe.finished);
    ASSERT_NE(rec, nullptr);
    EXPECT_LT(rec->m_nResult, 0);
    EXPECT_FALSE(f.roi.bSuccess);
    f.roi.setResult(nullptr);
}

// The TV-line and dot-pattern branches hand out the dispatcher's record and
// signal it whatever the code.
TEST(SingleRoiVantor, TvLineBranchFollowsTheDispatcher)
{
    Fixture f;
    f.setting.type = 7;
    f.setting.dir = 2;
    f.roi.method = 0;
    ObjectBase* out = nullptr;
    const TARVORETURN hr = f.a.doAnalysis(&out);
    ASSERT_NE(out, nullptr);  // the dispatcher always hands out a record
    auto* rec = dynamic_cast<TvLineResult*>(out);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(f.probe.events, QStringList{"analysisFinished"});
    EXPECT_EQ(rec->errCode, hr);
    EXPECT_EQ(rec->m_nResult, 0);
    EXPECT_EQ(f.roi.result, rec);
    f.roi.setResult(nullptr);
}

TEST(SingleRoiVantor, DotPatternBranchFollowsTheDispatcher)
{
    Fixture f;
    f.roi.method = 11;
    ObjectBase* out = nullptr;
    const TARVORETURN hr = f.a.doAnalysis(&out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->m_method, METHOD_DOTPATTERN);
    EXPECT_EQ(out->m_nResult, hr);  // a failed run is never shown as a success
    EXPECT_EQ(f.probe.events, QStringList{"analysisFinished"});
    f.roi.setResult(nullptr);
}

} // namespace
