// Memory tool (not a test): the custom-chart round the operator repeats, on
// a chart of 60 slanted-edge ROIs: the photograph opened through the preview,
// the chart's page opened (the ROI list emptied and loaded from its file),
// every ROI measured and its record handed back through the result
// interface, the page left (control back in the event loop). Prints the
// resident memory after a first round and after the following ones, and the
// growth per round; a round that keeps what it made grows by the regions,
// settings and results of 60 ROIs.
//   tests/bin/bench_custom_rounds [rounds]
#include "AnalysisPage/ImgPreview.h"
#include "AppFolder.h"
#include "MainPage/LibraryNotifiers.h"
#include "MainPage/ScreenArea.h"
#include "PhotoOpen.h"
#include "ProcessMemory.h"
#include "RecordingNotifier.h"
#include "ResultPages/ResultInterface.h"
#include "Roi.h"
#include "RoiLists.h"
#include "SlantedEdgeRender.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

// Resident memory of this process in MB, after the allocator gave back what
// it holds free.
double residentMB()
{
    malloc_trim(0);
    return tarvotest::processStatusMB("VmRSS:");
}

const int kColumns = 10;
const int kRows = 6;
const int kTile = 160;

// A photograph of kColumns x kRows tiles, each holding one slanted edge
// through its centre.
cv::Mat edgeChart()
{
    cv::Mat chart(kRows * kTile, kColumns * kTile, CV_8UC3);
    mtftest::EdgeSpec e;
    e.width = e.height = kTile;
    e.cx = e.cy = kTile / 2.0;
    e.sigma = 1.2;
    const cv::Mat tile = mtftest::renderEdge(e);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            tile.copyTo(chart(cv::Rect(c * kTile, r * kTile, kTile, kTile)));
    return chart;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    setAvailableScreenSize(QSize(1920, 1040));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    QTemporaryDir folder;
    setAppFolder(folder.path());
    RecordingNotifier notes;
    setNotifier(&notes);
    util_Vantor::setNotifier(&notes);
    util_Kelvane::setNotifier(&notes);
    util_TarvoLib::setNotifier(&notes);

    const QString photo = QDir(folder.path()).filePath(QStringLiteral("edges.png"));
    tarvotest::writeImage(photo, edgeChart());

    ImgPreview preview(nullptr);
    ResultInterface results(nullptr);
    RoiLists lists(nullptr);
    QObject::connect(&lists, &PatchBase::analysisFinished, &results, &ResultInterface::setResult);
    QObject::connect(&results, &ResultInterface::resultAnalysisOK, &lists, &RoiLists::roiResult);

    // The chart, drawn once and saved with its ROIs and their settings.
    if (!tarvotest::openPhoto(preview, photo)) {
        std::printf("the photograph did not open\n");
        return 1;
    }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            lists.addRoi(c * kTile + 40, r * kTile + 40, 80, 80);
            const int i = lists.roiList.size() - 1;
            lists.setRoiSettingByType(i, SET_SFR);
            lists.setRoiModel(i, METHOD_MTF);
        }
    lists.save(photo);

    int measured = 0;
    const auto round = [&] {
        tarvotest::openPhoto(preview, photo);
        lists.clear();
        lists.load(photo);
        lists.startAnalysis();
        for (int i = 0; i < lists.roiList.size(); ++i)
            if (const Roi* r = qobject_cast<Roi*>(lists.getRoi(i)); r && r->bSuccess)
                ++measured;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    round();
    const double first = residentMB();
    for (int i = 0; i < rounds; ++i)
        round();
    const double last = residentMB();
    std::printf("custom chart, %d ROIs: %.1f MB after the first round, %.1f MB after %d more (%d ROIs measured): "
                "%+.3f MB a round\n",
                kColumns * kRows, first, last, rounds, measured, (last - first) / rounds);
    std::printf("messages shown: %d\n", int(notes.messages.size()));
    setNotifier(nullptr);
    util_Vantor::setNotifier(nullptr);
    util_Kelvane::setNotifier(nullptr);
    util_TarvoLib::setNotifier(nullptr);
    setAppFolder(QString());
    return 0;
}
