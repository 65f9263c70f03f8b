// The manual capture object: the half-screen fit, the page-to-image
// conversion, the distortion centre check, refused capture lists, the
// magnifier, and each chart family dispatched on a rendered photograph with
// its record's status and key figures, successful and failed.
#include "../TarvoLib/ColorChartFixture.h"
#include "../TarvoLib/ToneChartFixture.h"
#include "AnalysisPage/ImgPreview.h"
#include "AnalysisPage/ImgProvider.h"
#include "AnalysisPage/manualseka/SrcRoiOffer.h"
#include "Color24Output.h"
#include "DistortOutput.h"
#include "GrayChartOutput.h"
#include "MainPage/ScreenArea.h"
#include "RecordingNotifier.h"
#include "ScalarGrid.h"
#include "SettingPage/gdcwSet/DensityFile.h"
#include "SettingPage/gdcwSet/InputStdColor.h"
#include "SettingPage/SetPageData.h"
#include "StatusCodes.h"
#include "StatusText.h"
#include "ScreenAreaFixture.h"
#include "TestSupport.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

QVariant entry(std::initializer_list<double> v)
{
    QStringList s;
    for (double d : v)
        s << QString::number(d);
    return s;
}

// An entry of rectangle R (image pixels) as drawn on the page at the
// capture's current scales.
QVariant pageEntry(const cv::Rect& r)
{
    const double sx = g_fRoiScaleX, sy = g_fRoiScaleY;
    return entry({(r.x + 0.5) * sx, (r.y + 0.5) * sy, (r.width + 0.5) * sx, (r.height + 0.5) * sy});
}

// The records handed out; the capture object keeps and frees them.
struct Received
{
    std::vector<std::pair<QPointer<QObject>, int>> finished;
    std::vector<QPointer<QObject>> correctOnly;
};

struct SrcRoiOfferTest : ScreenAreaTest
{
    std::unique_ptr<SrcRoiOffer> offer;
    Received got;

    void SetUp() override
    {
        ScreenAreaTest::SetUp();
        if (HasFatalFailure())
            return;
        offer.reset(new SrcRoiOffer());
        QObject::connect(offer.get(), &SrcRoiOffer::analysisFinished, [this](QObject* o, int m) {
            got.finished.emplace_back(QPointer<QObject>(o), m);
        });
        QObject::connect(offer.get(), &SrcRoiOffer::correctOnlyFinished, [this](QObject* o, int) {
            got.correctOnly.emplace_back(o);
        });
        clearDensity();
    }
    void TearDown() override
    {
        offer.reset();
        ImgPreview::s_srcImg = QImage();
        InputStdColor::freeTables();
        ScreenAreaTest::TearDown();
    }
    // Writes IMG as NAME, makes it the viewer's photograph and opens it in
    // the capture object; returns its path.
    QString open(const cv::Mat& img, const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(tarvotest::writeImage(path, img));
        ImgPreview::s_srcImg = QImage(path);
        offer->setImgPath(path);
        return path;
    }
};

} // namespace

TEST_F(SrcRoiOfferTest, PhotographFitsHalfTheScreenKeepingItsShape)
{
    // Half of the 1920 x 1040 screen is 960 x 520; the smaller of the two
    // axis scales serves both axes.
    struct Case { QSize img; float sx, sy; QSize shown; };
    const Case cases[] = {
        {{4000, 3000}, 520.0f / 3000.0f, 520.0f / 3000.0f, {693, 520}},
        {{800, 500}, 1.0f, 1.0f, {800, 500}},
        {{900, 600}, 520.0f / 600.0f, 520.0f / 600.0f, {780, 520}},
        {{6000, 4000}, 0.13f, 0.13f, {780, 520}},   // 3:2 stays 3:2
        {{1920, 1080}, 520.0f / 1080.0f, 520.0f / 1080.0f, {924, 520}},
    };
    QSignalSpy changed(offer.get(), &SrcRoiOffer::imgPathChanged);
    for (const Case& c : cases) {
        ImgPreview::s_srcImg = QImage(c.img, QImage::Format_RGB888);
        offer->setImgPath(QStringLiteral("photo.png"));
        EXPECT_FLOAT_EQ(g_fRoiScaleX, c.sx);
        EXPECT_FLOAT_EQ(g_fRoiScaleY, c.sy);
        EXPECT_EQ(offer->m_pSrcImgProvider->image().size(), c.shown);
        EXPECT_EQ(offer->m_srcImg.size(), c.img);
    }
    EXPECT_EQ(changed.count(), int(std::size(cases)));
    ImgPreview::s_srcImg = QImage();
    offer->setImgPath(QStringLiteral("none.png"));
    EXPECT_TRUE(offer->m_pSrcImgProvider->image().isNull());
}

TEST_F(SrcRoiOfferTest, PageRectanglesBecomeImagePixels)
{
    ImgPreview::s_srcImg = QImage(QSize(4000, 3000), QImage::Format_RGB888);
    offer->setImgPath(QStringLiteral("photo.png"));
    // Method 9 runs nothing: only the conversion is seen. One scale,
    // 520 / 3000, serves both axes.
    offer->addRoi({entry({9}), entry({69.4, 52.05, 346.7, 260.05}), entry({7.5, 17.3, 17.4, 26.1})}, 2);
    ASSERT_EQ(g_vecRoiRects.size(), 2);
    EXPECT_EQ(g_vecRoiRects[0], QRect(400, 300, 2000, 1500));
    EXPECT_EQ(g_vecRoiRects[1], QRect(43, 99, 100, 150));
    ASSERT_EQ(offer->m_roiList.size(), 3);
    EXPECT_EQ(offer->m_roiList[0].toStringList(), QStringList{"9"});
    EXPECT_EQ(offer->m_roiList[2].toStringList(), (QStringList{"43", "99", "100", "150"}));
    EXPECT_EQ(offer->m_iPatchNum, 1);
    EXPECT_EQ(offer->m_iChartIdx, 2);
    EXPECT_EQ(SrcRoiOffer::m_method, 9);
    EXPECT_FALSE(offer->m_bBusy);
    EXPECT_TRUE(got.finished.empty());
}

TEST_F(SrcRoiOfferTest, CentreCheckOfTheDistortionRectangle)
{
    const QSize img(800, 600);
    struct Case { QRect r; bool holds; };
    const Case cases[] = {
        {{100, 100, 600, 400}, true},
        {{400, 300, 10, 10}, true},     // left and top edges on the centre
        {{100, 100, 300, 400}, false},  // right edge exactly on W/2
        {{100, 100, 600, 200}, false},  // bottom edge exactly on H/2
        {{401, 100, 300, 400}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SrcRoiOffer::holdsCentre(c.r, img), c.holds) << c.r.x() << "," << c.r.width();

    ImgPreview::s_srcImg = QImage(img, QImage::Format_RGB888);
    offer->setImgPath(QStringLiteral("grid.png"));   // scale 520 / 600 on both axes
    offer->addRoi({entry({4}), entry({86.7, 86.7, 260.01, 346.7})}, 0);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].text, errorText(TARVO_ERROR_SELECTION_INCOMPLETE));
    EXPECT_TRUE(got.finished.empty());
    EXPECT_FALSE(offer->m_bBusy);   // the magnifier works again after the refusal
}

TEST_F(SrcRoiOfferTest, MalformedCaptureListsAreRefusedBeforeAnythingIsTaken)
{
    ImgPreview::s_srcImg = QImage(QSize(800, 600), QImage::Format_RGB888);
    offer->setImgPath(QStringLiteral("photo.png"));
    offer->addRoi({entry({9}), entry({1, 2, 3, 4})}, 1);
    const QVariantList kept = offer->m_roiList;
    const QVariantList bad[] = {
        {},
        {QStringList{}},
        {QStringList{"grey"}, entry({1, 2, 3, 4})},
        {entry({3}), entry({1, 2, 3})},
        {entry({3}), entry({1, 2, 3, 4}), QStringList{"1", "2", "x", "4"}},
    };
    for (const QVariantList& l : bad) {
        rec.messages.clear();
        offer->addRoi(l, 0);
        EXPECT_EQ(rec.messages.size(), 1);
        EXPECT_EQ(offer->m_roiList, kept);
        EXPECT_EQ(offer->m_iChartIdx, 1);
    }
    EXPECT_TRUE(got.finished.empty());
}

TEST_F(SrcRoiOfferTest, BlockGridAndFlareRequest)
{
    QSignalSpy blk(offer.get(), &SrcRoiOffer::blkNumChanged);
    offer->setProperty("blkNum", QSize(6, 4));
    offer->setProperty("blkNum", QSize(6, 4));
    offer->setBlkNum(QSize(1, 1));
    EXPECT_EQ(blk.count(), 3);
    EXPECT_EQ(offer->blkNum(), QSize(1, 1));
    offer->calFlare(QVariant(true));
    EXPECT_TRUE(offer->m_ifCalFlare);
    offer->setOnlyCorParaDist(1, {QStringList{"0.25"}, QStringList{"-1e-2"}});
    EXPECT_EQ(offer->m_vecCorPara, (std::vector<float>{0.25f, -0.01f}));
}

TEST_F(SrcRoiOfferTest, MagnifierShowsTheAreaUnderTheCursor)
{
    QImage photo(QSize(400, 300), QImage::Format_RGB888);
    photo.fill(QColor(10, 5, 255));
    photo.setPixel(10, 10, qRgb(200, 100, 50));
    ImgPreview::s_srcImg = photo;
    setAvailableScreenSize(QSize(400, 300));   // half screen 200 x 150: scale 0.5
    offer->setImgPath(QStringLiteral("photo.png"));
    QSignalSpy ready(offer.get(), &SrcRoiOffer::enlargedLcRoiRdy);

    offer->setBusyTrue();
    offer->needEnlarged(5, 5);
    EXPECT_EQ(ready.count(), 0);
    offer->setBusyFalse();

    offer->needEnlarged(QVariant(5), QVariant(5));   // image pixel (10, 10)
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready[0][0].toInt(), 5);
    EXPECT_FALSE(offer->m_bBusy);
    const QImage m = offer->m_pEnlargedImgProvider->image();
    ASSERT_EQ(m.size(), QSize(141, 181));
    EXPECT_EQ(m.pixel(72, 72), qRgb(200, 100, 50));   // the cursor pixel, 4 times larger
    EXPECT_EQ(m.pixel(75, 75), qRgb(10, 5, 255));
    EXPECT_EQ(m.pixel(20, 60), qRgb(0, 0, 0));        // left of the crop
    EXPECT_EQ(m.pixel(60, 20), qRgb(0, 0, 0));        // above the crop
    EXPECT_EQ(m.pixel(70, 70), qRgb(200, 100, 50));   // the cross leaves the centre free
    EXPECT_EQ(m.pixel(70, 40), QColor(QStringLiteral("#6F6F6F")).rgb());
}

namespace {

// Twelve grey steps of known density in one row, gamma 0.45.
struct GreyPhoto
{
    tonefixture::Chart chart = tonefixture::renderChart(tonefixture::steps(12, 0.05f, 0.15f), 0.45, 1.0,
                                                        cv::Scalar::all(1.0), true, 7, 12, 64, 48);
};

} // namespace

TEST_F(SrcRoiOfferTest, GreyChartRunsOnTheDrawnPatchesWithTheSettingsDensities)
{
    GreyPhoto g;
    setAvailableScreenSize(QSize(g.chart.image.cols, g.chart.image.rows));   // scale 0.5 on both axes
    open(g.chart.image, QStringLiteral("grey.png"));
    ASSERT_FLOAT_EQ(g_fRoiScaleX, 0.5f);
    ASSERT_FLOAT_EQ(g_fRoiScaleY, 0.5f);
    g_vecDensity = QVector<float>(g.chart.density.begin(), g.chart.density.end());
    g_iDenRows = 1;
    g_iDenCols = 12;

    QVariantList list{entry({3}), entry({0, 0, 0.5 * g.chart.image.cols, 0.5 * g.chart.image.rows})};
    for (const cv::Rect& r : g.chart.patches)
        list << entry({0.5 * r.x, 0.5 * r.y, 0.5 * r.width, 0.5 * r.height});
    offer->addRoi(list, 0);
    ASSERT_EQ(got.finished.size(), 1u);
    EXPECT_EQ(got.finished[0].second, 3);
    auto* out = qobject_cast<GrayChartOutput*>(got.finished[0].first.data());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->m_nResult, 0);
    EXPECT_NEAR(out->gamma, 0.45, 0.02);
    EXPECT_EQ(g_anaGridSize, QSize(12, 1));
    EXPECT_FALSE(offer->m_bBusy);
    EXPECT_TRUE(rec.messages.isEmpty());

    // Too few densities for the layout: refused before the run.
    g_vecDensity.resize(11);
    offer->addRoi(list, 0);
    EXPECT_EQ(got.finished.size(), 1u);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages[0].text.startsWith(errorText(TARVO_ERROR_DENSITY_INCOMPLETE)));
    EXPECT_FALSE(offer->m_bBusy);   // the magnifier works again after a refusal

    // A failed run shows its text and sends no record.
    g_vecDensity = QVector<float>(g.chart.density.begin(), g.chart.density.end());
    list[5] = entry({0.5 * g.chart.image.cols - 2, 0, 20, 20});   // leaves the photograph
    offer->addRoi(list, 0);
    EXPECT_EQ(got.finished.size(), 1u);
    EXPECT_EQ(rec.messages.size(), 2);
    EXPECT_FALSE(offer->m_bBusy);   // ... and after a failed run
    // A negative chart index runs nothing.
    offer->addRoi(list, -1);
    EXPECT_EQ(rec.messages.size(), 2);
    EXPECT_FALSE(offer->m_bBusy);
}

namespace {

std::vector<cv::Scalar> referenceColours()
{
    std::vector<cv::Scalar> c;
    for (const CvScalar& s : g_colorCheckerRef[0])
        c.emplace_back(s.val[0], s.val[1], s.val[2]);
    return c;
}

} // namespace

TEST_F(SrcRoiOfferTest, ColourChartSendsItsGreyRowFirstThenTheColours)
{
    colorfixture::ChartSpec spec;
    const colorfixture::Chart ch = colorfixture::renderChart(referenceColours(), 4, 6, spec);
    open(ch.image, QStringLiteral("colour.png"));
    ASSERT_LT(g_fRoiScaleY, 1.0f);
    InputStdColor::m_rows = 4;
    InputStdColor::m_cols = 6;
    InputStdColor::setGlobalInitialColor(0);
    g_iCustomBlockHeight = 4;
    g_iCustomBlockWidth = 6;
    g_vecDensity = colourChartDensities();
    g_iDenRows = 1;
    g_iDenCols = 6;

    QVariantList list{entry({5}), pageEntry(ch.area)};
    for (const cv::Rect& r : ch.rects)
        list << pageEntry(r);
    offer->addRoi(list, 0);
    ASSERT_EQ(got.finished.size(), 2u) << (rec.messages.isEmpty() ? "" : rec.messages[0].text.toStdString());
    EXPECT_EQ(got.finished[0].second, 3);
    auto* grey = qobject_cast<GrayChartOutput*>(got.finished[0].first.data());
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->m_nResult, 0);
    EXPECT_EQ(got.finished[1].second, 5);
    auto* colour = qobject_cast<Color24Output*>(got.finished[1].first.data());
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->errCode, 0);
    EXPECT_LT(colour->labErr, 1.0f);
    EXPECT_FLOAT_EQ(colour->exposeError, grey->exposeError);
    EXPECT_EQ(g_curImgPath, offer->m_imgPath);
    EXPECT_EQ(g_anaGridSize, QSize(6, 4));
    // The operator's reference set outlives the analysis, for the next run.
    ASSERT_NE(InputStdColor::colorstd, nullptr);
    EXPECT_DOUBLE_EQ(InputStdColor::colorstd[3][5].val[0], g_colorCheckerRef[0][23].val[0]);

    // White balance: one record, no grey row.
    got.finished.clear();
    list[0] = entry({6});
    offer->addRoi(list, 0);
    ASSERT_EQ(got.finished.size(), 1u);
    EXPECT_EQ(got.finished[0].second, 6);

    // A failed colour run: its text, no record, no grey row.
    got.finished.clear();
    list[0] = entry({5});
    list[4] = entry({double(ch.image.cols) - 3, 0, 40, 40});
    offer->addRoi(list, 0);
    EXPECT_TRUE(got.finished.empty());
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_FALSE(offer->m_bBusy);   // the magnifier works again after the failure
}

namespace {

// A light picture with a grid of dark 3-pixel lines every 50 pixels, one
// crossing at the centre, 15 x 11 crossings.
cv::Mat gridPhoto()
{
    const int W = 800, H = 600;
    cv::Mat img(H, W, CV_8UC3, cv::Scalar::all(230));
    const int cx = W / 2, cy = H / 2, reachX = 7 * 50 + 20, reachY = 5 * 50 + 20;
    for (int y = cy - reachY; y <= cy + reachY; ++y)
        for (int x = cx - reachX; x <= cx + reachX; ++x) {
            const int fx = ((x - cx) % 50 + 50) % 50, fy = ((y - cy) % 50 + 50) % 50;
            if (fx <= 1 || fx >= 49 || fy <= 1 || fy >= 49)
                img.at<cv::Vec3b>(y, x) = cv::Vec3b(30, 30, 30);
        }
    return img;
}

} // namespace

TEST_F(SrcRoiOfferTest, DistortionFullRunThenCorrectionOnly)
{
    open(gridPhoto(), QStringLiteral("grid.png"));
    ASSERT_LT(g_fRoiScaleY, 1.0f);
    offer->addRoi({entry({4}), pageEntry(cv::Rect(10, 10, 780, 580))}, 0);
    ASSERT_EQ(got.finished.size(), 1u) << (rec.messages.isEmpty() ? "" : rec.messages[0].text.toStdString());
    EXPECT_EQ(got.finished[0].second, 4);
    auto* out = qobject_cast<DistortOutput*>(got.finished[0].first.data());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->reErrCode, 0);
    EXPECT_NEAR(out->distortType, 0.0f, 0.5f);
    EXPECT_EQ(cv::Rect(out->roiArea.x, out->roiArea.y, out->roiArea.width, out->roiArea.height), cv::Rect(10, 10, 780, 580));

    offer->setOnlyCorParaDist(1, {QStringList{"0"}});
    offer->addRoi({entry({4})}, 0);
    ASSERT_EQ(got.correctOnly.size(), 1u) << (rec.messages.isEmpty() ? "" : rec.messages[0].text.toStdString());
    EXPECT_EQ(offer->m_iCorParaType, 0);
    EXPECT_TRUE(offer->m_vecCorPara.empty());

    // A failed run sends nothing and drops the request too: the correction
    // window sets its coefficients again for every picture, and the next
    // chart analysis must not be taken for a correction.
    offer->setOnlyCorParaDist(1, {QStringList{"0"}});
    offer->m_imgPath = dir.filePath("missing.png");
    offer->addRoi({entry({4})}, 0);
    EXPECT_EQ(got.correctOnly.size(), 1u);
    EXPECT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(offer->m_iCorParaType, 0);
    EXPECT_TRUE(offer->m_vecCorPara.empty());
}

// A distortion chart where the photograph shows none: one message, the
// status text and, on its own line, what the point search did not find.
TEST_F(SrcRoiOfferTest, DistortionWithoutTheChartSaysWhatWasNotFound)
{
    open(cv::Mat(600, 800, CV_8UC3, cv::Scalar::all(200)), QStringLiteral("wall.png"));
    for (int chart : {0, 1}) {   // grid, chessboard
        SCOPED_TRACE(chart);
        rec.messages.clear();
        offer->addRoi({entry({4}), pageEntry(cv::Rect(10, 10, 780, 580))}, chart);
        EXPECT_TRUE(got.finished.empty());
        ASSERT_EQ(rec.messages.size(), 1);
        const QStringList lines = rec.messages[0].text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << rec.messages[0].text.toStdString();
        EXPECT_TRUE(lines[0] == errorText(TARVO_ERROR_CHART_NOT_FOUND) || lines[0] == errorText(TARVO_ERROR_FAILED))
            << lines[0].toStdString();
        EXPECT_FALSE(lines[1].trimmed().isEmpty());
        EXPECT_NE(lines[1], lines[0]);
    }
}

TEST_F(SrcRoiOfferTest, PageCallsWithScriptArraysAndSizes)
{
    ImgPreview::s_srcImg = QImage(QSize(4000, 3000), QImage::Format_RGB888);
    offer->setImgPath(QStringLiteral("photo.png"));
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("SrcRoiOffer"), offer.get());
    QQmlComponent c(&engine);
    c.setData("import QtQuick 2.12\nItem { Component.onCompleted: {"
              " SrcRoiOffer.setBlkNum(Qt.size(6, 4));"
              " SrcRoiOffer.calFlare(true);"
              " SrcRoiOffer.needEnlarged(100, 50);"
              " SrcRoiOffer.addRoi([[9], [69.4, 52.5, 346.7, 260.05], [\"17.4\", \"26\", \"17.4\", \"26\"]], 2) } }",
              QUrl());
    std::unique_ptr<QObject> item(c.create());
    ASSERT_TRUE(item) << c.errorString().toStdString();
    EXPECT_EQ(offer->blkNum(), QSize(6, 4));
    EXPECT_TRUE(offer->m_ifCalFlare);
    ASSERT_EQ(g_vecRoiRects.size(), 2);
    EXPECT_EQ(g_vecRoiRects[0], QRect(400, 302, 2000, 1500));
    EXPECT_EQ(g_vecRoiRects[1], QRect(100, 150, 100, 150));
    EXPECT_TRUE(rec.messages.isEmpty());
}
