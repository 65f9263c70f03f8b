// The manual road through the whole program with the real objects: a
// photograph file opened by the viewer, a region drawn in the ROI list and
// trimmed in the cropper, the single-region analysers, and the result
// interface that either announces the record or reports its failure text.
#include "test_e2e_support.h"

#include "LibraryMtf.h"
#include "ManualPhotos.h"
#include "LineWedgeRender.h"
#include "SlantedEdgeRender.h"
#include "AnalysisPage/roishow/ResultMsgManager.h"
#include "BaseSetting.h"
#include "DRMoreSetting.h"
#include "DynamicRangeOutput.h"
#include "MtfResult.h"
#include "SDrPatchInfo.h"
#include "SFRSetting.h"
#include "SiemensStarOutput.h"
#include "SiemensStarSetting.h"
#include "TvLineResult.h"
#include "TvLineSet.h"
#include "VantorMsgManager.h"
#include "RunReason.h"

#include <QTranslator>

#include <opencv2/imgproc.hpp>

#include <cmath>

using e2e::Events;
using e2e::Road;
using namespace manualphotos;

TEST(E2eManualEdge, MeasuredEdgeReachesTheResultSideWithItsMtf50)
{
    const double sigma = 1.5;
    Road road;
    QSignalSpy ok(&road.results, &ResultInterface::resultAnalysisOK);
    SFRSetting setting(nullptr);

    // The photograph reaches every analyser and the cropper through the hub.
    road.open(edgePhoto(sigma));
    ASSERT_FALSE(ImgPreview::s_srcImg.isNull());
    EXPECT_EQ(road.single.srcImg.size(), QSize(240, 200));
    EXPECT_EQ(road.lists.srcImg.size(), QSize(240, 200));
    EXPECT_EQ(road.cropper.srcImg().size(), QSize(240, 200));
    EXPECT_FALSE(road.preview.provider()->requestImage(QString(), nullptr, QSize()).isNull());

    // A region drawn on the page, opened in the fine-adjustment dialog as an
    // SFR region, moved one pixel right and trimmed on its right edge.
    road.lists.clear();
    Roi* roi = road.draw(69, 50, 101, 100);
    ASSERT_NE(roi, nullptr);
    road.cropper.setRoi(roi);
    road.cropper.setModelIndex(1);
    road.cropper.setActualy(0);
    road.cropper.fineRoi(0, 1);  // whole region one pixel right
    road.cropper.fineRoi(1, 3);  // right edge one pixel in
    EXPECT_EQ(roi->rect(), cv::Rect(70, 50, 100, 100));
    EXPECT_EQ(roi->method, 1);
    // The crop with its padding is served and reached the analysers.
    const QImage crop = road.cropper.provider()->requestImage(QString(), nullptr, QSize());
    EXPECT_EQ(crop.size(), QSize(140, 140));
    EXPECT_EQ(road.single.roiImg.size(), crop.size());

    road.single.setprofile(&road.profile);
    road.single.setSetting(&setting);
    road.single.setRoi(roi);
    Events ev;
    auto* rec = Road::startToAnnouncement<MtfResult>(&road.single, ok, &ev);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec, ev.finished.data());
    EXPECT_EQ(road.results.result(), rec);
    EXPECT_EQ(rec->m_method, 1);
    EXPECT_EQ(rec->m_nResult, 0);
    EXPECT_TRUE(road.criticalTexts().isEmpty());
    EXPECT_EQ(rec->roi, cv::Rect(70, 50, 100, 100));

    // Planes R, G, B, Y: the figures of the trimmed region of the photograph,
    // as the library measures it.
    const std::unique_ptr<MtfResult> direct = libraryMtf(edgePhoto(sigma), cv::Rect(70, 50, 100, 100));
    ASSERT_NE(direct, nullptr);
    ASSERT_EQ(rec->mtf50.size(), 4);
    EXPECT_EQ(rec->mtf50, direct->mtf50);
    EXPECT_EQ(rec->mtf30, direct->mtf30);

    // The region keeps the record it was measured into and counts as measured.
    EXPECT_EQ(roi->result, rec);
    EXPECT_TRUE(roi->bSuccess);
}

TEST(E2eManualEdge, FailingRegionsReachTheResultSideAsFailuresWithTheirText)
{
    Road road;
    QSignalSpy ok(&road.results, &ResultInterface::resultAnalysisOK);
    SFRSetting setting(nullptr);
    road.open(edgePhoto(1.0));
    road.single.setprofile(&road.profile);
    road.single.setSetting(&setting);

    // A uniform dark area: the measurement fails, its record still travels
    // and the result interface shows the text of its code.
    Roi* flat = road.draw(5, 5, 50, 60);
    flat->setMethod(1);
    road.single.setRoi(flat);
    auto* rec = Road::startToFailedRecord<MtfResult>(&road.single);
    ASSERT_NE(rec, nullptr);
    EXPECT_LT(rec->m_nResult, 0);
    EXPECT_EQ(ok.count(), 0);
    EXPECT_FALSE(runReason(rec).isEmpty());
    ASSERT_EQ(road.criticalTexts(), QStringList{errorText(rec->m_nResult) + QLatin1Char('\n') + runReason(rec)});
    EXPECT_FALSE(flat->bSuccess);
    // A failed record is never saved as a result.
    QSignalSpy saveFailed(&road.results, &ResultInterface::saveResultFailed);
    road.results.saveResult(road.dir.filePath(QStringLiteral("flat")), false);
    EXPECT_EQ(saveFailed.count(), 1);
    EXPECT_TRUE(QDir(road.dir.path()).entryList({QStringLiteral("flat*")}).isEmpty());

    // A region reaching over the image edge is refused before measuring:
    // the operator is told why, and nothing reaches the result side.
    road.notes.messages.clear();
    Roi* over = road.draw(200, 150, 41, 40);
    over->setMethod(1);
    road.single.setRoi(over);
    const Events refused = Road::start(&road.single);
    EXPECT_EQ(refused.names.join(','), QStringLiteral("analysising,analysisFailed"));
    ASSERT_EQ(road.notes.messages.size(), 1);
    EXPECT_EQ(road.notes.messages[0].title, QStringLiteral("ROI Para Error!"));
    EXPECT_EQ(road.notes.messages[0].text, errorText(TARVO_ERROR_INVALID_PARAM));
    EXPECT_EQ(ok.count(), 0);
}

TEST(E2eManualEdge, AFileThatCannotBeDecodedKeepsThePreviousPhotograph)
{
    Road road;
    road.open(edgePhoto(1.0));
    const QString bad = road.dir.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(tarvotest::writeBytes(bad, "not a picture at all"));
    road.notes.messages.clear();
    EXPECT_FALSE(tarvotest::openPhoto(road.preview, bad));
    EXPECT_EQ(road.criticalTexts().size(), 1);
    EXPECT_EQ(road.single.srcImg.size(), QSize(240, 200));
    EXPECT_EQ(ImgPreview::s_srcImg.size(), QSize(240, 200));
}

TEST(E2eManualTvLine, WedgeReadingAndAdjustedImageReachTheResultSide)
{
    Road road;
    QSignalSpy ok(&road.results, &ResultInterface::resultAnalysisOK);
    QSignalSpy adjust(ResultMsgManager::instance(), &ResultMsgManager::tvlineAdjustImg);
    TvLineSet setting(nullptr);
    setting.setType(5);
    setting.setDir(0);

    cv::Mat photo(600, 800, CV_8UC3, cv::Scalar::all(200));
    cv::Mat w3;
    // Five dark lines, 0.04 to 0.16 cycles per pixel from row 12 to row 150.
    cv::cvtColor(wedgetest::LineWedge().render(), w3, cv::COLOR_GRAY2BGR);
    w3.copyTo(photo(cv::Rect(300, 200, w3.cols, w3.rows)));
    road.open(photo);

    Roi* roi = road.draw(300, 200, 180, 190);
    road.cropper.setRoi(roi);
    road.cropper.setModelIndex(0);
    road.single.setprofile(&road.profile);
    road.single.setSetting(&setting);
    road.single.setRoi(roi);
    auto* rec = Road::startToAnnouncement<TvLineResult>(&road.single, ok);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->errCode, 0);
    EXPECT_TRUE(road.criticalTexts().isEmpty());
    // TV lines per picture height at the wedge's last row: the whole
    // photograph's height counts, not the region's.
    const double expectTv = 2.0 * 600 * (0.04 + 0.12 * (149 + 0.5 - 12) / 138.0);
    EXPECT_NEAR(rec->result.toDouble(), expectTv, 0.03 * expectTv);
    EXPECT_NEAR(rec->lmt, 149, 2);
    // The adjusted wedge goes back to the cropper's picture.
    ASSERT_EQ(adjust.count(), 1);
    EXPECT_FALSE(rec->adjustImg.isNull());
    EXPECT_EQ(road.cropper.provider()->requestImage(QString(), nullptr, QSize()).size(), rec->adjustImg.size());

    // A flat region has no wedge: its code reaches the result side as text.
    road.notes.messages.clear();
    Roi* flat = road.draw(20, 20, 180, 190);
    flat->setMethod(0);
    road.single.setRoi(flat);
    auto* bad = Road::startToFailedRecord<TvLineResult>(&road.single);
    ASSERT_NE(bad, nullptr);
    EXPECT_LT(bad->errCode, 0);
    EXPECT_EQ(ok.count(), 1);
    EXPECT_FALSE(runReason(bad).isEmpty());
    EXPECT_EQ(road.criticalTexts(), QStringList{errorText(bad->errCode) + QLatin1Char('\n') + runReason(bad)});
    EXPECT_FALSE(flat->bSuccess);
}

TEST(E2eManualGreySteps, GreyStepChartGivesItsGammaThroughTheResultSide)
{
    const double g = 0.45;
    Road road;
    QSignalSpy ok(&road.results, &ResultInterface::resultAnalysisOK);
    road.profile.setPatchType(DR_12_ISO14524);
    DRMoreSetting setting(nullptr);
    setting.setprofile(&road.profile);
    const SDrPatchInfo info = getPatchInfo(DR_12_ISO14524);
    ASSERT_EQ(info.nPatch, 12);

    // The chart fills a 500 x 500 main region at (100, 50): every cell of the
    // layout holds its step, rendered with seeded noise of sigma 2.
    const cv::Rect chart(100, 50, 500, 500);
    QVector<float> densities;
    for (int i = 0; i < info.nPatch; ++i)
        densities << info.pDensity[i];
    const cv::Mat photo = greySteps(info, densities, chart, cv::Size(720, 640), g);
    setting.densities = densities;
    road.open(photo);

    Roi* main = road.draw(chart.x, chart.y, chart.width, chart.height);
    main->setMethod(3);
    road.grey.setprofile(&road.profile);
    road.grey.setSetting(&setting);
    road.grey.setRoi(main);
    ASSERT_EQ(road.grey.m_patches.size(), 12);
    auto* rec = Road::startToAnnouncement<DynamicRangeOutput>(&road.grey, ok);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_nResult, 0);
    EXPECT_TRUE(road.criticalTexts().isEmpty());
    EXPECT_NEAR(rec->gamma, g, 0.03 * g);
    ASSERT_EQ(rec->zonePixel.rows, 12);

    // One density short of the layout: refused before measuring with the
    // reason, nothing reaches the result side.
    setting.densities.removeLast();
    const Events refused = Road::start(&road.grey);
    EXPECT_EQ(refused.names.join(','), QStringLiteral("analysising,analysisFailed"));
    EXPECT_EQ(road.criticalTexts(), QStringList{errorText(TARVO_ERROR_DENSITY_INCOMPLETE)});
    EXPECT_EQ(ok.count(), 1);
    main->setResult(nullptr);  // the region owns the record it was measured into
}

TEST(E2eManualSiemens, StarChartGivesItsCyclesAndGaussianMtf)
{
    const int cycles = 36;
    const double sigma = 1.2;
    const cv::Rect main(20, 20, 737, 687);  // cells of 50 x 50 pixels
    Road road;
    QSignalSpy ok(&road.results, &ResultInterface::resultAnalysisOK);
    SiemensStarSetting setting(nullptr);
    setting.setNSegment(8);
    setting.setNRadius(8);
    setting.inputDensityFromDefault();
    for (int i = 0; i < 16; ++i)
        setting.densities[i] = 0.15f * i;
    road.open(starChart(main, cv::Size(780, 730), cycles, sigma, 0.45));

    Roi* roi = road.draw(main.x, main.y, main.width, main.height);
    roi->setMethod(8);
    road.siemens.setprofile(&road.profile);
    road.siemens.setSetting(&setting);
    road.siemens.setRoi(roi);
    ASSERT_EQ(road.siemens.m_patches.size(), 18);
    auto* rec = Road::startToAnnouncement<SiemensStarOutput>(&road.siemens, ok);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(road.criticalTexts().isEmpty());
    EXPECT_EQ(rec->cycle(), cycles);
    const std::vector<int> radius = rec->radius();
    const std::vector<std::vector<float>> mtf = rec->mtf();
    ASSERT_EQ(radius.size(), 8u);
    ASSERT_EQ(mtf.size(), 8u);
    auto gauss = [&](int r) {
        const double f = cycles / (2.0 * M_PI * r);
        return std::exp(-2.0 * M_PI * M_PI * sigma * sigma * f * f);
    };
    int checked = 0;
    for (const auto& seg : mtf)
        for (size_t j = 0; j < radius.size() && j < seg.size(); ++j) {
            const double expected = gauss(radius[j]) / gauss(radius[0]);
            if (expected <= 0.3)
                continue;
            EXPECT_NEAR(seg[j], expected, 0.06 * expected) << "radius " << radius[j];
            ++checked;
        }
    EXPECT_GT(checked, 20);
    EXPECT_NEAR(rec->grayStepRes().gamma, 0.45, 0.02);
    EXPECT_EQ(roi->result, rec);
    roi->setResult(nullptr);
}

// A region drawn where the photograph lacks what the kind measures (a blank
// wall, or noise) ends in the text of the reason, never in the bare "failed".
TEST(E2eManualFailures, ARegionWithoutItsFeatureEndsInTheTextOfItsReason)
{
    const cv::Rect blankAt(20, 20, 180, 190), noiseAt(420, 300, 180, 190);
    cv::Mat photo(600, 800, CV_8UC3, cv::Scalar::all(200));
    cv::Mat noise(noiseAt.size(), CV_8UC3);
    cv::theRNG().state = 54;
    cv::randn(noise, cv::Scalar::all(128), cv::Scalar::all(40));
    noise.copyTo(photo(noiseAt));

    TvLineSet tvSetting(nullptr);
    tvSetting.setType(5);
    tvSetting.setDir(0);
    SFRSetting edgeSetting(nullptr);
    SiemensStarSetting starSetting(nullptr);
    starSetting.setNSegment(8);
    starSetting.setNRadius(8);
    starSetting.inputDensityFromDefault();

    struct Case
    {
        const char* name;
        int method;
        cv::Rect at;
        int code;
    } cases[] = {
        {"TV lines, blank", METHOD_TVLINE, blankAt, TARVO_ERROR_NO_WEDGE},
        {"TV lines, noise", METHOD_TVLINE, noiseAt, TARVO_ERROR_LINE_SPAN},
        {"dot pattern, blank", METHOD_DOTPATTERN, blankAt, TARVO_ERROR_NO_DOTS},
        {"dot pattern, noise", METHOD_DOTPATTERN, noiseAt, TARVO_ERROR_DOT_GRID},
        {"slanted edge, blank", METHOD_MTF, blankAt, TARVO_ERROR_LOW_EDGE_CONTRAST},
        {"slanted edge, noise", METHOD_MTF, noiseAt, TARVO_ERROR_LOW_EDGE_CONTRAST},
        {"Siemens star, blank", METHOD_SIEMENS, blankAt, TARVO_ERROR_NO_STAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road road;
        road.open(photo);
        Roi* roi = road.draw(c.at.x, c.at.y, c.at.width, c.at.height);
        roi->setMethod(c.method);
        PatchBase* analyser = &road.single;
        if (c.method == METHOD_SIEMENS) {
            road.siemens.setprofile(&road.profile);
            road.siemens.setSetting(&starSetting);
            road.siemens.setRoi(roi);
            analyser = &road.siemens;
        } else {
            road.single.setprofile(&road.profile);
            road.single.setSetting(c.method == METHOD_TVLINE ? static_cast<QObject*>(&tvSetting) : &edgeSetting);
            road.single.setRoi(roi);
        }
        const Events ev = Road::start(analyser);
        const QStringList texts = road.criticalTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_NE(c.code, TARVO_ERROR_FAILED);
        EXPECT_NE(errorText(c.code), errorText(TARVO_ERROR_FAILED));
        EXPECT_FALSE(roi->bSuccess);
        if (c.method == METHOD_SIEMENS) {
            // A failed star measurement hands out no record: the request to
            // draw again carries the reason.
            EXPECT_EQ(ev.names.join(','), QStringLiteral("analysising,analysisFailed"));
            EXPECT_TRUE(texts[0].contains(QLatin1Char('\n') + errorText(c.code))) << texts[0].toStdString();
            continue;
        }
        // The record travels to the result side, which shows the status
        // text and, on its own line, what the run found.
        EXPECT_EQ(ev.names.join(','), QStringLiteral("analysising,analysisFinished,analysisFailed"));
        auto* rec = dynamic_cast<ObjectBase*>(ev.finished.data());
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(ResultInterface::statusOf(rec), c.code);
        EXPECT_FALSE(runReason(rec).isEmpty());
        EXPECT_EQ(texts[0], errorText(c.code) + QLatin1Char('\n') + runReason(rec));
        roi->setResult(nullptr);
    }
}

namespace {

// True when TEXT holds Chinese characters.
bool hasChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    return false;
}

} // namespace

// Failing runs of every single-region kind end in one message: the status
// text of the run and, on its own line, the reason the run gave, both in the
// current language. Wedges read with the wrong type or the wrong direction
// say so rather than only that the wedge cannot be used.
TEST(E2eManualFailures, OneMessageWithStatusTextAndReasonInBothLanguages)
{
    Q_INIT_RESOURCE(tarvotest_translations);
    cv::Mat photo(600, 800, CV_8UC3, cv::Scalar::all(200));
    cv::Mat w3;
    // A five-line wedge running down the rows (direction 0).
    cv::cvtColor(wedgetest::LineWedge().render(), w3, cv::COLOR_GRAY2BGR);
    const cv::Rect wedgeAt(300, 200, w3.cols, w3.rows);
    w3.copyTo(photo(wedgeAt));
    const cv::Rect blankAt(20, 20, 180, 190);

    struct Case
    {
        const char* name;
        int method;
        cv::Rect at;
        int type;   // TV lines: lines of the wedge type
        int dir;    // TV lines: wedge direction
    } cases[] = {
        {"slanted edge without an edge", METHOD_MTF, blankAt, 0, 0},
        {"dot pattern without dots", METHOD_DOTPATTERN, blankAt, 0, 0},
        {"TV lines without a wedge", METHOD_TVLINE, blankAt, 5, 0},
        {"TV lines of the wrong type", METHOD_TVLINE, wedgeAt, 7, 0},
        {"TV lines read across a vertical wedge", METHOD_TVLINE, wedgeAt, 5, 2},
    };
    for (const char* qm : {":/translations/en.qm", ":/translations/zh.qm"}) {
        QTranslator language;
        ASSERT_TRUE(language.load(QString::fromLatin1(qm)));
        QCoreApplication::installTranslator(&language);
        const bool chinese = QString::fromLatin1(qm).contains(QStringLiteral("zh"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(qm) + ": " + c.name);
            Road road;
            road.open(photo);
            TvLineSet tvSetting(nullptr);
            tvSetting.setType(c.type);
            tvSetting.setDir(c.dir);
            SFRSetting edgeSetting(nullptr);
            Roi* roi = road.draw(c.at.x, c.at.y, c.at.width, c.at.height);
            roi->setMethod(c.method);
            road.single.setprofile(&road.profile);
            road.single.setSetting(c.method == METHOD_TVLINE ? static_cast<QObject*>(&tvSetting) : &edgeSetting);
            road.single.setRoi(roi);
            const Events ev = Road::start(&road.single);
            EXPECT_EQ(ev.names.join(','), QStringLiteral("analysising,analysisFinished,analysisFailed"));
            auto* rec = dynamic_cast<ObjectBase*>(ev.finished.data());
            ASSERT_NE(rec, nullptr);
            const int code = ResultInterface::statusOf(rec);
            EXPECT_LT(code, 0);
            const QString reason = runReason(rec);
            EXPECT_FALSE(reason.isEmpty());
            EXPECT_EQ(hasChinese(reason), chinese) << reason.toStdString();
            ASSERT_EQ(road.notes.messages.size(), 1);
            EXPECT_EQ(road.notes.messages[0].text, errorText(code) + QLatin1Char('\n') + reason);
            if (c.type == 7) {
                EXPECT_TRUE(reason.contains(QLatin1Char('7'))) << reason.toStdString();   // the lines looked for
            }
            roi->setResult(nullptr);
        }
        QCoreApplication::removeTranslator(&language);
    }
}

// A custom chart names each region that failed with its kind, the status
// text of its run and the reason the run gave, in the current language.
TEST(E2eManualFailures, CustomChartNamesEachFailedRegionWithItsKindAndReason)
{
    Q_INIT_RESOURCE(tarvotest_translations);
    cv::Mat photo(600, 800, CV_8UC3, cv::Scalar::all(200));
    for (const char* qm : {":/translations/en.qm", ":/translations/zh.qm"}) {
        SCOPED_TRACE(qm);
        QTranslator language;
        ASSERT_TRUE(language.load(QString::fromLatin1(qm)));
        QCoreApplication::installTranslator(&language);
        const bool chinese = QString::fromLatin1(qm).contains(QStringLiteral("zh"));
        Road road;
        road.open(photo);
        road.draw(20, 20, 180, 190);    // a blank wall: no edge, no wedge
        road.draw(300, 200, 180, 190);
        road.lists.setRoiSettingByType(0, SET_SFR);
        road.lists.setRoiModel(0, METHOD_MTF);
        road.lists.setRoiSettingByType(1, SET_TVLINE);
        road.lists.setRoiModel(1, METHOD_TVLINE);
        const Events ev = Road::start(&road.lists);
        EXPECT_EQ(ev.names.join(','), QStringLiteral("analysising,analysisFailed"));
        const QStringList lines = road.lists.failureText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << road.lists.failureText().toStdString();
        const QString edgeKind = chinese ? QString::fromUtf8("斜边SFR") : QStringLiteral("SFR");
        const QString tvKind = chinese ? QString::fromUtf8("楔形线Tvline") : QStringLiteral("TvLine");
        const struct
        {
            QString head;
            int code;
        } expected[] = {
            {QStringLiteral("0:[20,20,180,190] ") + edgeKind + QStringLiteral(": "), TARVO_ERROR_LOW_EDGE_CONTRAST},
            {QStringLiteral("1:[300,200,180,190] ") + tvKind + QStringLiteral(": "), TARVO_ERROR_NO_WEDGE}};
        for (int i = 0; i < 2; ++i) {
            const QString head = expected[i].head + errorText(expected[i].code) + QStringLiteral(": ");
            ASSERT_TRUE(lines[i].startsWith(head)) << lines[i].toStdString();
            const QString reason = lines[i].mid(head.size());
            EXPECT_FALSE(reason.isEmpty()) << lines[i].toStdString();
            EXPECT_EQ(hasChinese(reason), chinese) << lines[i].toStdString();
        }
        QCoreApplication::removeTranslator(&language);
    }
}
