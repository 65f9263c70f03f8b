// Timing tool for the automatic eSFR and SFRplus objects (not a test):
// renders a 24-megapixel photograph of each chart, then times the whole road
// from the file to every record (decode and display scale, locate, hand the
// chart to the analyser, measure every ROI) and, on its own, decoding the
// file. Prints the medians:
//   Tarvotest_bench_autocharts [runs] [folder-for-photographs]
#include "AutoChartRoads.h"
#include "ChartPhotograph.h"
#include "EsfrResult.h"
#include "MainPage/ScreenArea.h"
#include "ReadImg.h"
#include "SFRplusOutput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double decodeMs(const QString& path)
{
    QElapsedTimer t;
    t.start();
    QImage img;
    readImgFromPath(path, img);
    return t.nsecsElapsed() / 1e6;
}

// The status of a record; the analyser keeps and frees the record.
template <class Record>
int freeRecord(QObject* o)
{
    auto* r = qobject_cast<Record*>(o);
    if (!r)
        return -100;
    return r->m_nResult;
}

// One whole run of the eSFR object and its analyser; the record's status.
int esfrRun(const QString& path, int* records)
{
    EsfrRoad road;
    road.esfr.setImgPath(path);
    road.esfr.autoAnalysis();
    QObject* out = nullptr;
    QObject::connect(&road.analyser, &PatchBase::analysisFinished, [&](QObject* o) { out = o; });
    road.analyser.startAnalysis();
    *records = out ? int(qobject_cast<EsfrResult*>(out)->subResults.size()) : 0;
    return freeRecord<EsfrResult>(out);
}

int sfrplusRun(const QString& path, int* records)
{
    PlusRoad road;
    road.open(path);
    road.plus.autoAnalysis();
    QObject* out = nullptr;
    QObject::connect(&road.analyser, &PatchBase::analysisFinished, [&](QObject* o) { out = o; });
    road.analyser.startAnalysis();
    *records = out ? int(qobject_cast<SFRplusOutput*>(out)->subResults.size()) : 0;
    return freeRecord<SFRplusOutput>(out);
}

template <class Run>
void report(const char* name, const QString& path, int runs, Run run)
{
    std::vector<double> total, decode;
    int code = 0, records = 0;
    for (int i = 0; i < runs; ++i) {
        decode.push_back(decodeMs(path));
        QElapsedTimer t;
        t.start();
        code = run(path, &records);
        total.push_back(t.nsecsElapsed() / 1e6);
    }
    const double tm = median(total), dm = median(decode);
    std::printf("%s 24 MP: file to all records %.1f ms median, decoding alone %.1f ms, beyond decoding %.1f ms"
                " (%d runs, status %d, %d sub-records)\n",
                name, tm, dm, tm - dm, runs, code, records);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    setAvailableScreenSize(QSize(1920, 1040));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir tmp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    QDir().mkpath(folder);

    const ChartPhotograph::Conditions c = ChartPhotograph::timing24MP();

    const QString esfrPath = QDir(folder).filePath("esfr_24mp.jpg");
    ChartPhotograph(ChartLayout::make(ChartLayout::Esfr), c).write(esfrPath);
    report("eSFR   ", esfrPath, runs, esfrRun);

    const QString plusPath = QDir(folder).filePath("sfrplus_24mp.jpg");
    ChartPhotograph(ChartLayout::make(ChartLayout::SfrPlus9), c).write(plusPath);
    report("SFRplus", plusPath, runs, sfrplusRun);
    return 0;
}
