// Memory tool (not a test): runs many analysis-and-save rounds of each kind
// in one program, as the operator does them one after another, and prints
// the resident memory after the tenth and the last round and the growth per
// round in between. Each round opens the photograph through the preview
// (which hands it to every analyser), measures it and saves the result
// files through the result interface. Kinds with their own result side
// (distortion, field of view, colour) run through the objects of that side
// and save what it saves: the corrected picture or the colour report.
//   tests/bin/bench_memory_rounds [rounds] [folder-for-photographs]
#include "AutoAnalysisPage/FovAutoAna.h"
#include "AnalysisPage/ImgPreview.h"
#include "PhotoOpen.h"
#include "ColorPatches.h"
#include "DRMoreSetting.h"
#include "Profile.h"
#include "ResultPages/distortionresult/DistortShapeDetection.h"
#include "ResultPages/distortionresult/FovResultCls.h"
#include "SDrPatchInfo.h"
#include "AutoAnalysisPage/DynamicRange/Hdr32.h"
#include "SiemensStarSetting.h"
#include "SiemensVantor.h"
#include "TvLineSet.h"
#include "AnalysisPage/manualseka/SrcRoiOffer.h"
#include "ResultPages/SaveResultVB.h"
#include "SettingPage/gdcwSet/DensityFile.h"
#include "SettingPage/SetPageData.h"
#include "../TarvoLib/ToneChartFixture.h"
#include "ResultPages/sekaresult/CallSekaModel.h"
#include "ResultPages/sekaresult/ColorCheckerPlot.h"
#include "ResultPages/sekaresult/GammaPlot.h"
#include "ScalarGrid.h"
#include "SettingPage/gdcwSet/InputStdColor.h"
#include "../TarvoLib/ColorChartFixture.h"
#include "../TarvoLib/LensCharts.h"
#include "AutoChartRoads.h"
#include "ChartPhotograph.h"
#include "MainPage/LibraryNotifiers.h"
#include "MainPage/ScreenArea.h"
#include "ManualPhotos.h"
#include "RecordingNotifier.h"
#include "ResultPages/ResultInterface.h"
#include "Roi.h"
#include "RoiLists.h"
#include "SFRSetting.h"
#include "SingleRoiVantor.h"
#include "TestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include "ProcessMemory.h"

#include <functional>
#include <malloc.h>

namespace {

// Resident memory of this process in MB, after the allocator gave back
// what it holds free.
double residentMB()
{
    // Without the trim, heap pages already freed but still held by the allocator would count as
    // resident and look like growth from round to round.
    malloc_trim(0);
    return tarvotest::processStatusMB("VmRSS:");
}

// The part of the application that the kinds share: one notifier, one preview, one result
// interface and one folder for saved files. It lives through the whole run, so whatever a kind
// leaves behind in these objects stays in the figures of the kinds after it.
struct Program
{
    // Declared first and so destroyed last, after the preview and the result interface.
    RecordingNotifier notes;
    ImgPreview preview{nullptr};
    ResultInterface results{nullptr};
    QTemporaryDir saved;

    Program()
    {
        // The application and the three libraries each have their own setter, so the same notifier
        // is set four times. One left out would keep its messages from being listed at the end of
        // main.
        setNotifier(&notes);
        util_Vantor::setNotifier(&notes);
        util_Kelvane::setNotifier(&notes);
        util_TarvoLib::setNotifier(&notes);
    }
    ~Program()
    {
        // This body runs before the members are destroyed, so none of the four setters is left
        // with a pointer to the dead notes object.
        setNotifier(nullptr);
        util_Vantor::setNotifier(nullptr);
        util_Kelvane::setNotifier(nullptr);
        util_TarvoLib::setNotifier(nullptr);
    }
    // Qt drops the connection when either end is destroyed, so an analyser local to its block
    // needs no clean-up. One that outlives its run has to be disconnected, as singleRegion does.
    void listen(PatchBase* a) { QObject::connect(a, &PatchBase::analysisFinished, &results, &ResultInterface::setResult); }
    // Saves the record the result interface holds; false when nothing was written.
    bool save()
    {
        // The flag turns true only if saveResultFinished is emitted before saveResult returns. A
        // later signal would find the connection gone and the round counted as not saved.
        bool done = false;
        const auto c = QObject::connect(&results, &ResultInterface::saveResultFinished, [&] { done = true; });
        results.saveResult(QDir(saved.path()).filePath(QStringLiteral("round")), false);
        // The lambda holds a reference to the local flag, so the connection must end before this
        // function returns. It also keeps connections from piling up over the rounds.
        QObject::disconnect(c);
        return done;
    }
};

void report(const char* kind, int rounds, const std::function<bool()>& round)
{
    double at10 = 0;
    int saved = 0;
    for (int i = 1; i <= rounds; ++i) {
        saved += round() ? 1 : 0;
        // With fewer than ten rounds this reading is not taken and at10 stays 0; main therefore
        // asks for at least 11.
        if (i == 10)
            at10 = residentMB();
    }
    const double last = residentMB();
    std::printf("%-14s %d rounds (%d saved): %.1f MB after round 10, %.1f MB after round %d, %+.3f MB a round\n",
                kind, rounds, saved, at10, last, rounds, rounds > 10 ? (last - at10) / (rounds - 10) : 0.0);
    // Output sent to a pipe or a file is buffered in blocks; flushing shows each kind's line at
    // once and keeps it if a later kind ends the program.
    std::fflush(stdout);
}

} // namespace

// Sets up the shared program, then runs the kinds in turn, most of them in a block of their own so
// that their analysers and settings are destroyed before the next kind. Photographs are drawn and
// written before the rounds start, so drawing them is not part of a round.
int main(int argc, char** argv)
{
    // Must be set before QGuiApplication is constructed, which reads it to choose the platform
    // plugin. The offscreen plugin needs no display; a value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Only critical and fatal messages still get through, so the log does not bury the table of
    // results.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    setAvailableScreenSize(QSize(1920, 1040));
    // At least 11 rounds, so that report has a reading at round 10 and a round after it to divide
    // by. An argument of 5, or one that is not a number (atoi gives 0), becomes 11; no argument
    // gives 100.
    const int rounds = argc > 1 ? std::max(11, atoi(argv[1])) : 100;
    QTemporaryDir tmp;
    // A folder named by the caller keeps the photographs after the run; the temporary one is
    // removed with them when main returns. The pictures are written anew in both cases.
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    QDir().mkpath(folder);
    // Created after the application object and so destroyed before it, as Qt requires of objects
    // that use the GUI.
    Program program;
    std::printf("start: %.1f MB\n", residentMB());

    // Both located charts are photographed under these same conditions.
    ChartPhotograph::Conditions c;
    c.width = 3000;
    c.height = 2000;
    c.blurSigma = 1.2;
    const QString esfrPath = QDir(folder).filePath(QStringLiteral("esfr.png"));
    ChartPhotograph(ChartLayout::make(ChartLayout::Esfr), c).write(esfrPath);
    const QString plusPath = QDir(folder).filePath(QStringLiteral("sfrplus.png"));
    ChartPhotograph(ChartLayout::make(ChartLayout::SfrPlus9), c).write(plusPath);
    // The edge passes through the middle of the picture at (1200, 800). The regions of 200 x 200
    // at (1100, 700) used below have their centre there: 1100 + 100 and 700 + 100.
    mtftest::EdgeSpec e;
    e.width = 2400;
    e.height = 1600;
    e.cx = 1200;
    e.cy = 800;
    e.sigma = 1.5;
    const QString edgePath = QDir(folder).filePath(QStringLiteral("edge.png"));
    tarvotest::writeImage(edgePath, mtftest::renderEdge(e));

    {
        EsfrRoad road;
        // The record reaches save() only through this connection: the analyser's finished signal
        // hands it to the result interface, and the save at the end of the round writes what is
        // held there.
        program.listen(&road.analyser);
        report("eSFR", rounds, [&] {
            tarvotest::openPhoto(program.preview, esfrPath);
            road.esfr.setImgPath(esfrPath);
            road.esfr.autoAnalysis();
            road.analyser.startAnalysis();
            return program.save();
        });
    }
    {
        PlusRoad road;
        program.listen(&road.analyser);
        report("SFRplus", rounds, [&] {
            tarvotest::openPhoto(program.preview, plusPath);
            road.open(plusPath);
            road.plus.autoAnalysis();
            road.analyser.startAnalysis();
            return program.save();
        });
    }
    {
        SingleRoiVantor single(nullptr);
        SFRSetting setting(nullptr);
        QObject profile;
        Roi roi(1100, 700, 200, 200, nullptr);
        // The method is set before the region is handed to the analyser and stays the same for all
        // rounds.
        roi.setMethod(1);
        single.setprofile(&profile);
        single.setSetting(&setting);
        single.setRoi(&roi);
        program.listen(&single);
        report("slanted edge", rounds, [&] {
            tarvotest::openPhoto(program.preview, edgePath);
            single.startAnalysis();
            return program.save();
        });
    }
    {
        RoiLists lists(nullptr);
        // Within this block the name hides the application object of main. The folder gives the
        // list an application directory of its own, away from a real one.
        QTemporaryDir app;
        lists.appDir = app.path();
        program.listen(&lists);
        // Connected after listen, so for one signal the result interface gets the record first and
        // the list's own roiResult second.
        QObject::connect(&lists, &PatchBase::analysisFinished, &lists, &RoiLists::roiResult);
        tarvotest::openPhoto(program.preview, edgePath);
        lists.addRoi(100, 100, 200, 200);   // flat: its output fails, no region takes it
        lists.addRoi(1100, 700, 200, 200);  // the edge, measured last: the run's code
        // The regions are added and set up once, outside the rounds, so every round measures the
        // same two and the list does not grow.
        for (int i = 0; i < 2; ++i) {
            qobject_cast<Roi*>(lists.getRoi(i))->setMethod(1);
            lists.setRoiSettingByType(i, SET_SFR);
        }
        report("custom list", rounds, [&] {
            tarvotest::openPhoto(program.preview, edgePath);
            lists.startAnalysis();
            return program.save();
        });
    }
    // One region measured by one analyser of the single-region road, saved
    // through the result interface like the kinds above.
    auto singleRegion = [&](const char* kind, auto& analyser, QObject& setting, const QString& path,
                            const cv::Rect& at, int method) {
        // Profile and region live only as long as this call, while analyser and setting belong to
        // the caller. The analyser must not be started again afterwards unless it is given new
        // ones.
        Profile profile(nullptr);
        Roi roi(at.x, at.y, at.width, at.height, nullptr);
        roi.setMethod(method);
        tarvotest::openPhoto(program.preview, path);
        analyser.setprofile(&profile);
        analyser.setSetting(&setting);
        analyser.setRoi(&roi);
        program.listen(&analyser);
        report(kind, rounds, [&] {
            tarvotest::openPhoto(program.preview, path);
            analyser.startAnalysis();
            return program.save();
        });
        // The analyser outlives this call, so its link to the result interface is cut here;
        // running another kind with the same analyser would otherwise connect it twice and deliver
        // each record twice.
        QObject::disconnect(&analyser, nullptr, &program.results, nullptr);
        roi.setResult(nullptr);
    };
    {
        cv::Mat photo(1200, 1600, CV_8UC3, cv::Scalar::all(200));
        cv::Mat w3;
        // The wedge needs the three channels of the photograph: copyTo writes into the rectangle
        // of the larger picture only when size and type agree.
        cv::cvtColor(manualphotos::wedge(), w3, cv::COLOR_GRAY2BGR);
        w3.copyTo(photo(cv::Rect(600, 400, w3.cols, w3.rows)));
        const QString path = QDir(folder).filePath(QStringLiteral("wedge.png"));
        tarvotest::writeImage(path, photo);
        SingleRoiVantor single(nullptr);
        TvLineSet setting(nullptr);
        setting.setType(5);
        setting.setDir(0);
        // The region starts at the corner where the wedge was pasted, (600, 400); the two must be
        // moved together.
        singleRegion("TV lines", single, setting, path, cv::Rect(600, 400, 180, 190), METHOD_TVLINE);
    }
    {
        lenscharts::Lens lens;
        lens.size = cv::Size(1200, 900);
        // The dot chart, the grid and the chessboard further down are all drawn with this same k.
        lens.k = -0.05;
        lenscharts::DotChart d;
        cv::Mat dots;
        cv::cvtColor(lenscharts::drawDots(lens, d), dots, cv::COLOR_GRAY2BGR);
        const QString path = QDir(folder).filePath(QStringLiteral("dots.png"));
        tarvotest::writeImage(path, dots);
        SingleRoiVantor single(nullptr);
        QObject setting;
        // The region is the whole picture, 1200 x 900, so it must follow the size set for the
        // lens.
        singleRegion("dot pattern", single, setting, path, cv::Rect(0, 0, 1200, 900), METHOD_DOTPATTERN);
    }
    {
        Profile profile(nullptr);
        // The same patch type is used for the profile and for getPatchInfo below, so the analyser
        // and the drawn chart agree on the number of steps.
        profile.setPatchType(DR_12_ISO14524);
        DRMoreSetting setting(nullptr);
        setting.setprofile(&profile);
        const SDrPatchInfo info = getPatchInfo(DR_12_ISO14524);
        // Used both to draw the chart and as the region measured. It ends at x = 1200 and y =
        // 1100, inside the picture of 1440 x 1280.
        const cv::Rect chart(200, 100, 1000, 1000);
        QVector<float> densities;
        for (int i = 0; i < info.nPatch; ++i)
            densities << info.pDensity[i];
        // The analyser is told the very densities the chart is drawn with, in the same order.
        setting.densities = densities;
        const QString path = QDir(folder).filePath(QStringLiteral("greysteps.png"));
        tarvotest::writeImage(path, manualphotos::greySteps(info, densities, chart, cv::Size(1440, 1280), 0.45));
        ColorPatches grey(nullptr);
        Roi roi(chart.x, chart.y, chart.width, chart.height, nullptr);
        roi.setMethod(METHOD_DR);
        tarvotest::openPhoto(program.preview, path);
        grey.setprofile(&profile);
        grey.setSetting(&setting);
        grey.setRoi(&roi);
        program.listen(&grey);
        report("grey steps", rounds, [&] {
            tarvotest::openPhoto(program.preview, path);
            grey.startAnalysis();
            return program.save();
        });
        roi.setResult(nullptr);
    }
    {
        // The high-dynamic-range chart: located by its markers, its steps
        // measured by the grey-step analyser.
        const QString path = QDir(folder).filePath(QStringLiteral("hdr.png"));
        ChartPhotograph::Conditions h;
        h.width = 1600;
        h.height = 1200;
        h.rotationDeg = 3.0;
        h.blurSigma = 1.0;
        h.noiseSigma = 2.5;
        // A fixed seed gives the same noise, and so the same photograph, on every run of the tool.
        h.seed = 5;
        ChartPhotograph(ChartLayout::make(ChartLayout::Hdr36), h).write(path);
        Profile profile(nullptr);
        profile.setPatchType(DR_36_High_DR);
        DRMoreSetting setting(nullptr);
        setting.setprofile(&profile);
        const SDrPatchInfo info = getPatchInfo(DR_36_High_DR);
        for (int i = 0; i < info.nPatch; ++i)
            setting.densities << info.pDensity[i];
        // Declared before the locator, which is given a pointer to it, so it is still there when
        // the locator is destroyed.
        ColorPatches grey(nullptr);
        Hdr32 hdr(nullptr);
        hdr.setprofile(&profile);
        hdr.setPatchInterface(&grey);
        hdr.setSetting(&setting);
        // No region is made by hand for this kind: the locator announces the one it found, and
        // this passes it to the grey-step analyser. It has to happen during autoAnalysis, before
        // startAnalysis measures.
        QObject::connect(&hdr, &Hdr32::addRoi, &grey, [&](QObject* roi) { grey.setRoi(roi); });
        program.listen(&grey);
        report("HDR", rounds, [&] {
            tarvotest::openPhoto(program.preview, path);
            hdr.setImgPath(path);
            hdr.autoAnalysis();
            grey.setprofile(&profile);
            grey.setSetting(&setting);
            grey.startAnalysis();
            return program.save();
        });
        QObject::disconnect(&grey, nullptr, &program.results, nullptr);
    }
    {
        // Hides the function's name within this block. The rectangle is both where the star is
        // drawn and the region measured; it ends at (1514, 1414), inside the picture of 1560 x
        // 1460.
        const cv::Rect main(40, 40, 1474, 1374);
        SiemensStarSetting setting(nullptr);
        setting.setNSegment(8);
        setting.setNRadius(8);
        setting.inputDensityFromDefault();
        // Written after the defaults so that these values stand. The sixteen densities rise in
        // steps of 0.15 from 0 to 0.15 x 15 = 2.25.
        for (int i = 0; i < 16; ++i)
            setting.densities[i] = 0.15f * i;
        const QString path = QDir(folder).filePath(QStringLiteral("star.png"));
        tarvotest::writeImage(path, manualphotos::starChart(main, cv::Size(1560, 1460), 36, 1.2, 0.45));
        SiemensVantor siemens(nullptr);
        singleRegion("Siemens star", siemens, setting, path, main, METHOD_SIEMENS);
    }
    // Kept outside the block because the field-of-view kind reads the same picture after the
    // distortion kind has written it.
    const QString gridPath = QDir(folder).filePath(QStringLiteral("grid.png"));
    {
        lenscharts::Lens lens;
        lens.size = cv::Size(1200, 900);
        lens.k = -0.05;
        lenscharts::GridChart g;
        cv::Mat grid;
        cv::cvtColor(lenscharts::drawGrid(lens, g), grid, cv::COLOR_GRAY2BGR);
        tarvotest::writeImage(gridPath, grid);
        const QString& path = gridPath;
        DistortShapeDetection page;
        // The page is both sender and receiver: its own analysis result comes back to it through
        // setResult, and saveResultPic then works from the page without the result interface.
        QObject::connect(&page, &DistortShapeDetection::analysisFinished, &page, &DistortShapeDetection::setResult);
        report("distortion", rounds, [&] {
            tarvotest::openPhoto(program.preview, path);
            page.executeDistortAnalysis(path);
            return page.saveResultPic(program.saved.path(), 1);
        });
    }
    {
        FovAutoAna fov;
        FovResultCls page(nullptr);
        QObject::connect(&fov, &FovAutoAna::analysisFinished, &page, &FovResultCls::setResult);
        report("field of view", rounds, [&] {
            tarvotest::openPhoto(program.preview, gridPath);
            fov.setImgPath(gridPath);
            fov.addRoi(0);
            // This kind writes no file; a round counts as saved when the analyser holds an output.
            return fov.m_pOutput != nullptr;
        });
    }
    {
        // The automatic colour run with its result pictures, saved as the
        // colour window's report.
        InputStdColor::freeTables();
        // The colour tables and their dimensions are static and shared by the whole program. They
        // are cleared here so that this kind does not depend on what ran earlier; the manual
        // colour kind sets them to 4 x 6 instead.
        InputStdColor::m_rows = InputStdColor::m_cols = 0;
        InputStdColor::setGlobalInitialColor(0);
        colorfixture::ChartSpec spec;
        spec.image = cv::Size(1800, 1280);
        spec.centre = cv::Point2f(900, 640);
        spec.patch = 160;
        spec.gap = 32;
        spec.blurSigma = 1.0;
        spec.noiseSigma = 1.5;
        std::vector<cv::Scalar> colours;
        // The 24 reference colours fill the 4 x 6 patches asked of renderChart below; the counts
        // must match.
        for (int k = 0; k < 24; ++k) {
            const CvScalar& c = g_colorCheckerRef[0][k];
            colours.emplace_back(c.val[0], c.val[1], c.val[2]);
        }
        const QString path = QDir(folder).filePath(QStringLiteral("colour.png"));
        tarvotest::writeImage(path, colorfixture::renderChart(colours, 4, 6, spec).image);
        CallSekaModel seka;
        GammaPlot gamma;
        ColorCheckerPlot checker;
        SaveResultVB vb;
        Profile profile(nullptr);
        QObject::connect(&seka, &CallSekaModel::analysisFinished, &gamma, &GammaPlot::setResult);
        QObject::connect(&seka, &CallSekaModel::analysisFinished, &checker, &ColorCheckerPlot::setResult);
        QObject* last = nullptr;
        // Connected last, so both plots have taken the record by the time the pointer is noted for
        // the report.
        QObject::connect(&seka, &CallSekaModel::analysisFinished, [&](QObject* r) { last = r; });
        report("auto colour", rounds, [&] {
            // Cleared first, so that a run which delivers nothing counts as failed instead of
            // saving the record of the round before.
            last = nullptr;
            tarvotest::openPhoto(program.preview, path);
            seka.sekaTriggerOpen(path);
            if (!last)
                return false;
            vb.setPath(QDir(program.saved.path()).filePath(QStringLiteral("colour")));
            return vb.startWrite(QList<QObject*>{last}, &program.preview, &profile) == 0;
        });
        // Gives the static tables back, so they are not carried into the readings of the following
        // kinds.
        InputStdColor::freeTables();
    }
    {
        // The manual capture: the chart and its patches drawn on the page,
        // as image rectangles at the capture's scale.
        SrcRoiOffer offer;
        // The offer answers through two signals: a measurement arrives in last, a correction
        // without measurement in corrected. Rounds clear the one they wait for before calling
        // addRoi and look at it straight after.
        QObject* last = nullptr;
        QObject* corrected = nullptr;
        QObject::connect(&offer, &SrcRoiOffer::analysisFinished, [&](QObject* r, int) { last = r; });
        QObject::connect(&offer, &SrcRoiOffer::correctOnlyFinished, [&](QObject* r, int) { corrected = r; });
        // Builds one entry as the page sends it, a list of numbers written as text.
        // QString::number keeps six significant digits, so 1234.567 becomes 1234.57.
        auto entry = [](std::initializer_list<double> v) {
            QStringList t;
            for (double d : v)
                t << QString::number(d);
            return QVariant(t);
        };
        // The half pixel puts the value in the middle of its pixel, so the small error of the text
        // form cannot push it below the whole number. At a scale of 0.5, x = 101 is sent as 50.75;
        // divided by the scale it is 101.5, which truncates to 101. The scale is read at the call,
        // so the lists below are built after open() has shown their photograph.
        auto pageEntry = [&](const cv::Rect& r) {
            const double sx = g_fRoiScaleX, sy = g_fRoiScaleY;
            return entry({(r.x + 0.5) * sx, (r.y + 0.5) * sy, (r.width + 0.5) * sx, (r.height + 0.5) * sy});
        };
        auto open = [&](const cv::Mat& img, const char* name) {
            const QString path = QDir(folder).filePath(QString::fromLatin1(name));
            tarvotest::writeImage(path, img);
            tarvotest::openPhoto(program.preview, path);
            offer.setImgPath(path);
            return path;
        };
        SaveResultVB vb;
        Profile profile(nullptr);
        auto saveReport = [&](QObject* record) {
            vb.setPath(QDir(program.saved.path()).filePath(QStringLiteral("manual")));
            // The null test comes first, so a round without a record returns false and nothing is
            // written.
            return record && vb.startWrite(QList<QObject*>{record}, &program.preview, &profile) == 0;
        };

        const tonefixture::Chart grey = tonefixture::renderChart(tonefixture::steps(12, 0.05f, 0.15f), 0.45, 1.0,
                                                                 cv::Scalar::all(1.0), true, 7, 12, 128, 96);
        const QString greyPath = open(grey.image, "greychart.png");
        // The density table and its dimensions are globals. One row of twelve matches the twelve
        // steps drawn above, and the colour kinds below replace all three.
        g_vecDensity = QVector<float>(grey.density.begin(), grey.density.end());
        g_iDenRows = 1;
        g_iDenCols = 12;
        // The order of entries matters: first the number of the kind of measurement (3 here), then
        // the chart's rectangle, then one rectangle for each patch. Here the chart is the whole
        // picture.
        QVariantList greyList{entry({3}), pageEntry(cv::Rect(0, 0, grey.image.cols, grey.image.rows))};
        for (const cv::Rect& r : grey.patches)
            greyList << pageEntry(r);
        report("grey chart", rounds, [&] {
            last = nullptr;
            tarvotest::openPhoto(program.preview, greyPath);
            offer.setImgPath(greyPath);
            offer.addRoi(greyList, 0);
            if (!last)
                return false;
            // The offer is not connected to the result interface, so its record is handed over by
            // hand before the save.
            program.results.setResult(last);
            return program.save();
        });

        colorfixture::ChartSpec spec;
        spec.image = cv::Size(1800, 1280);
        spec.centre = cv::Point2f(900, 640);
        spec.patch = 160;
        spec.gap = 32;
        spec.blurSigma = 1.0;
        spec.noiseSigma = 1.5;
        std::vector<cv::Scalar> colours;
        for (const CvScalar& c : g_colorCheckerRef[0])
            colours.emplace_back(c.val[0], c.val[1], c.val[2]);
        const colorfixture::Chart ch = colorfixture::renderChart(colours, 4, 6, spec);
        const QString colourPath = open(ch.image, "manualcolour.png");
        // Rows and columns must be set before the call that fills the colour table, and must agree
        // with the 4 x 6 chart just drawn and with the custom block size below.
        InputStdColor::m_rows = 4;
        InputStdColor::m_cols = 6;
        InputStdColor::setGlobalInitialColor(0);
        g_iCustomBlockHeight = 4;
        g_iCustomBlockWidth = 6;
        g_vecDensity = colourChartDensities();
        g_iDenRows = 1;
        g_iDenCols = 6;
        // 26 entries in all: the kind, the chart's area and the 24 patches.
        QVariantList colourList{entry({5}), pageEntry(ch.area)};
        for (const cv::Rect& r : ch.rects)
            colourList << pageEntry(r);
        // Both kinds use the same photograph and rectangles; only the first entry of the list is
        // exchanged.
        for (int method : {5, 6}) {
            colourList[0] = entry({double(method)});
            report(method == 5 ? "manual colour" : "white balance", rounds, [&] {
                last = nullptr;
                tarvotest::openPhoto(program.preview, colourPath);
                offer.setImgPath(colourPath);
                offer.addRoi(colourList, 0);
                return saveReport(last);
            });
        }
        InputStdColor::freeTables();

        lenscharts::Lens lens;
        lens.size = cv::Size(1200, 900);
        lens.k = -0.05;
        cv::Mat board;
        cv::cvtColor(lenscharts::drawChessboard(lens, lenscharts::ChessChart()), board, cv::COLOR_GRAY2BGR);
        const QString boardPath = open(board, "chessboard.png");
        DistortShapeDetection page;
        // Connected only now, after the grey and colour kinds have run, so their records do not
        // reach the distortion page. The lambda that sets last was connected earlier and runs
        // before the page.
        QObject::connect(&offer, &SrcRoiOffer::analysisFinished, &page, &DistortShapeDetection::setResult);
        QObject::connect(&offer, &SrcRoiOffer::correctOnlyFinished, &page, &DistortShapeDetection::setExParaCorRes);
        // A single rectangle without patches, 10 pixels inside the picture on every side: 10 +
        // 1180 = 1190 of 1200 and 10 + 880 = 890 of 900.
        const QVariantList boardList{entry({4}), pageEntry(cv::Rect(10, 10, 1180, 880))};
        report("chessboard", rounds, [&] {
            last = nullptr;
            tarvotest::openPhoto(program.preview, boardPath);
            offer.setImgPath(boardPath);
            offer.addRoi(boardList, 1);
            return last && page.saveResultPic(program.saved.path(), 1);
        });
        report("correction", rounds, [&] {
            corrected = nullptr;
            tarvotest::openPhoto(program.preview, boardPath);
            offer.setImgPath(boardPath);
            // The coefficient handed over is the k the chessboard was drawn with, so the two must
            // be changed together. It has to be set before addRoi, whose list here holds only the
            // kind and no rectangle.
            offer.setOnlyCorParaDist(1, {QStringList{"-0.05"}});
            offer.addRoi({entry({4})}, 1);
            return corrected && page.saveResultPic(program.saved.path(), 1);
        });
    }
    // Collects each different text once, in the order of first appearance. The number printed
    // counts every message, so one text shown 300 times gives 300 and a single entry.
    QStringList texts;
    for (const auto& m : program.notes.messages)
        if (!texts.contains(m.text))
            texts << m.text;
    std::printf("messages shown: %d (%s)\n", int(program.notes.messages.size()), qPrintable(texts.join(QStringLiteral(" | "))));
    return 0;
}
