// Memory tool (not a test): runs many analysis-and-save rounds of each kind
// in one program, as the operator does them one after another, and prints
// the resident memory after the tenth and the last round and the growth per
// round in between. Each round opens the photograph through the preview
// (which hands it to every analyser), measures it and saves the result
// files through the result interface.
//   Tarvotest_bench_memory_rounds [rounds] [folder-for-photographs]
#include "AnalysisPage/ImgPreview.h"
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
#include <functional>
#include <malloc.h>

namespace {

// Resident memory of this process in MB, after the allocator gave back
// what it holds free.
double residentMB()
{
    // Without this, pages that the allocator keeps after a free would still count as resident and
    // look like growth.
    malloc_trim(0);
    std::FILE* status = std::fopen("/proc/self/status", "r");
    // Stays -1 when the status file can't be opened or has no VmRSS line; the result is then just
    // below zero, which no real reading gives.
    long kb = -1;
    char line[256];
    // The line holds a label, blanks and a figure in kB. Adding 6 steps over "VmRSS:", and atol
    // skips the blanks and stops at the unit, so 204800 kB comes out as 200.0 MB.
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            kb = std::atol(line + 6);
    if (status)
        std::fclose(status);
    return kb / 1024.0;
}

struct Program
{
    // Declared first, so it outlives the preview and the result interface. Nothing here empties
    // its messages between rounds, so they are part of the measured memory.
    RecordingNotifier notes;
    ImgPreview preview{nullptr};
    ResultInterface results{nullptr};
    QTemporaryDir saved;

    Program()
    {
        // Four separate registrations, one global and one for each library namespace; the
        // destructor must undo the same four.
        setNotifier(&notes);
        util_Vantor::setNotifier(&notes);
        util_Kelvane::setNotifier(&notes);
        util_TarvoLib::setNotifier(&notes);
    }
    ~Program()
    {
        // Runs before the members are destroyed, so no registration still points at notes when it
        // goes.
        setNotifier(nullptr);
        util_Vantor::setNotifier(nullptr);
        util_Kelvane::setNotifier(nullptr);
        util_TarvoLib::setNotifier(nullptr);
    }
    // Qt drops the connection when the analyser is destroyed, so each kind's block in main ends
    // its own link to results.
    void listen(PatchBase* a) { QObject::connect(a, &PatchBase::analysisFinished, &results, &ResultInterface::setResult); }
    // Saves the record the result interface holds; false when nothing was written.
    bool save()
    {
        // Becomes true only if saveResultFinished arrives while saveResult is still running. The
        // lambda refers to this local, so the connection must be cut before returning.
        bool done = false;
        const auto c = QObject::connect(&results, &ResultInterface::saveResultFinished, [&] { done = true; });
        results.saveResult(QDir(saved.path()).filePath(QStringLiteral("round")), false);
        QObject::disconnect(c);
        return done;
    }
};

// A failed round is not counted as saved, but the run goes on and the round still counts in the
// growth.
void report(const char* kind, int rounds, const std::function<bool()>& round)
{
    double at10 = 0;
    int saved = 0;
    // Counts from 1 so that i == 10 is the state after ten full rounds; what those first ten
    // allocate once and keep stays out of the growth.
    for (int i = 1; i <= rounds; ++i) {
        saved += round() ? 1 : 0;
        if (i == 10)
            at10 = residentMB();
    }
    const double last = residentMB();
    // With 100 rounds, 150.0 MB after round 10 and 159.0 MB at the end give 9.0 / 90 = +0.100 MB a
    // round.
    std::printf("%-14s %d rounds (%d saved): %.1f MB after round 10, %.1f MB after round %d, %+.3f MB a round\n",
                kind, rounds, saved, at10, last, rounds, rounds > 10 ? (last - at10) / (rounds - 10) : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which picks its platform plugin while it is constructed. A
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    setAvailableScreenSize(QSize(1920, 1040));
    // At least 11, so report always has a round after the tenth to divide by; text that is not a
    // number reads as 0 and also becomes 11.
    const int rounds = argc > 1 ? std::max(11, atoi(argv[1])) : 100;
    QTemporaryDir tmp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    QDir().mkpath(folder);
    Program program;
    std::printf("start: %.1f MB\n", residentMB());

    ChartPhotograph::Conditions c;
    c.width = 3000;
    c.height = 2000;
    c.blurSigma = 1.2;
    const QString esfrPath = QDir(folder).filePath(QStringLiteral("esfr.png"));
    ChartPhotograph(ChartLayout::make(ChartLayout::Esfr), c).write(esfrPath);
    const QString plusPath = QDir(folder).filePath(QStringLiteral("sfrplus.png"));
    ChartPhotograph(ChartLayout::make(ChartLayout::SfrPlus9), c).write(plusPath);
    mtftest::EdgeSpec e;
    e.width = 2400;
    e.height = 1600;
    // The edge's centre is the middle of the picture; the regions at (1100, 700) of 200 x 200
    // further down are centred on this point.
    e.cx = 1200;
    e.cy = 800;
    e.sigma = 1.5;
    const QString edgePath = QDir(folder).filePath(QStringLiteral("edge.png"));
    tarvotest::writeImage(edgePath, mtftest::renderEdge(e));

    {
        // One road serves all rounds, so the growth is that of repeated use, not of building the
        // objects.
        EsfrRoad road;
        program.listen(&road.analyser);
        report("eSFR", rounds, [&] {
            program.preview.setImgPath(esfrPath);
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
            program.preview.setImgPath(plusPath);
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
        roi.setMethod(1);
        single.setprofile(&profile);
        single.setSetting(&setting);
        single.setRoi(&roi);
        program.listen(&single);
        report("slanted edge", rounds, [&] {
            // The path goes only to the preview; single is not given it directly.
            program.preview.setImgPath(edgePath);
            single.startAnalysis();
            return program.save();
        });
    }
    {
        RoiLists lists(nullptr);
        QTemporaryDir app;
        lists.appDir = app.path();
        program.listen(&lists);
        // Connected after listen, so for each finished analysis the result interface is called
        // before roiResult.
        QObject::connect(&lists, &PatchBase::analysisFinished, &lists, &RoiLists::roiResult);
        program.preview.setImgPath(edgePath);
        lists.addRoi(100, 100, 200, 200);   // flat: its output fails, no region takes it
        lists.addRoi(1100, 700, 200, 200);  // the edge, measured last: the run's code
        // The bound matches the two addRoi calls above; another region needs a higher one to get
        // its method and setting.
        for (int i = 0; i < 2; ++i) {
            qobject_cast<Roi*>(lists.getRoi(i))->setMethod(1);
            lists.setRoiSettingByType(i, SET_SFR);
        }
        report("custom list", rounds, [&] {
            program.preview.setImgPath(edgePath);
            lists.startAnalysis();
            return program.save();
        });
    }
    // The list holds each text once while the printed number counts every message, so one text
    // shown 100 times prints as 100 with a single entry.
    QStringList texts;
    for (const auto& m : program.notes.messages)
        if (!texts.contains(m.text))
            texts << m.text;
    std::printf("messages shown: %d (%s)\n", int(program.notes.messages.size()), qPrintable(texts.join(QStringLiteral(" | "))));
    return 0;
}
