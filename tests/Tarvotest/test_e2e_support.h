#pragma once
// The objects of the analysis road as start-up creates them, wired as the
// QML pages wire them: the photograph viewer, the ROI cropper, the analysers,
// the ROI list and the result interface, with a recording notifier in every
// deliverable's slot so that no message box can block a test. Every record an
// analyser signals goes to ResultInterface::setResult, as the pages do.
#include "PhotoOpen.h"
#include "AnalysisPage/ImgPreview.h"
#include "AnalysisPage/ImgProvider.h"
#include "AnalysisPage/roishow/RoiCorvane.h"
#include "AppFolder.h"
#include "ColorPatches.h"
#include "MainPage/LibraryNotifiers.h"
#include "Notifier.h"
#include "ObjectBase.h"
#include "Profile.h"
#include "RecordingNotifier.h"
#include "ResultPages/ResultInterface.h"
#include "Roi.h"
#include "RoiLists.h"
#include "SiemensVantor.h"
#include "SingleRoiVantor.h"
#include "StatusText.h"
#include "TestSupport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <opencv2/core.hpp>

#include <gtest/gtest.h>

namespace e2e {

// What one analyser signalled during one startAnalysis.
struct Events
{
    QStringList names;
    QPointer<QObject> finished;
};

struct Road
{
    QTemporaryDir dir;
    RecordingNotifier notes;
    ImgPreview preview{nullptr};
    RoiCorvane cropper{nullptr};
    SingleRoiVantor single{nullptr};
    ColorPatches grey{nullptr};
    SiemensVantor siemens{nullptr};
    RoiLists lists{nullptr};
    ResultInterface results{nullptr};
    Profile profile{nullptr};

    Road()
    {
        setNotifier(&notes);
        util_Vantor::setNotifier(&notes);
        util_Kelvane::setNotifier(&notes);
        util_TarvoLib::setNotifier(&notes);
        for (PatchBase* a : std::initializer_list<PatchBase*>{&single, &grey, &siemens, &lists})
            QObject::connect(a, &PatchBase::analysisFinished, &results, &ResultInterface::setResult);
        // The custom chart's pages and the regions' settings write into the
        // chart folders of a scratch application folder, never into the
        // build tree.
        setAppFolder(dir.path());
        lists.appDir = dir.path();
    }
    ~Road()
    {
        setAppFolder(QString());
        setNotifier(nullptr);
        util_Vantor::setNotifier(nullptr);
        util_Kelvane::setNotifier(nullptr);
        util_TarvoLib::setNotifier(nullptr);
    }

    // Writes IMG into the scratch folder and opens it as the operator does.
    QString open(const cv::Mat& img, const QString& name = QStringLiteral("photo.png"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(tarvotest::writeImage(path, img));
        EXPECT_TRUE(tarvotest::openPhoto(preview, path));
        return path;
    }

    // A region drawn on the page, in image pixels, as the list holds it.
    Roi* draw(int x, int y, int w, int h)
    {
        lists.addRoi(x, y, w, h);
        return qobject_cast<Roi*>(lists.getRoi(lists.roiList.size() - 1));
    }

    // Starts A and records its signals.
    static Events start(PatchBase* a)
    {
        Events e;
        QMetaObject::Connection c[3];
        c[0] = QObject::connect(a, &PatchBase::analysising, [&] { e.names << QStringLiteral("analysising"); });
        c[1] = QObject::connect(a, &PatchBase::analysisFinished, [&](QObject* o) {
            e.names << QStringLiteral("analysisFinished");
            e.finished = o;
        });
        c[2] = QObject::connect(a, &PatchBase::analysisFailed, [&] { e.names << QStringLiteral("analysisFailed"); });
        a->startAnalysis();
        for (auto& k : c)
            QObject::disconnect(k);
        return e;
    }

    // Starts A, which must signal "analysising,analysisFinished" and have the
    // result interface announce one record on ANNOUNCED (a spy on
    // resultAnalysisOK, empty before). Returns that record as T; nullptr, the
    // test failed, when there is not exactly one or it is of another kind.
    // EVENTS, when given, receives what A signalled.
    template <typename T>
    static T* startToAnnouncement(PatchBase* a, const QSignalSpy& announced, Events* events = nullptr)
    {
        const Events ev = start(a);
        if (events)
            *events = ev;
        EXPECT_EQ(ev.names.join(','), QStringLiteral("analysising,analysisFinished"));
        if (announced.count() != 1) {
            ADD_FAILURE() << "records announced: " << announced.count() << ", expected 1";
            return nullptr;
        }
        T* rec = qobject_cast<T*>(announced.at(0).at(0).value<QObject*>());
        EXPECT_NE(rec, nullptr) << "the announced record is of another kind";
        return rec;
    }

    // Starts A, which must hand out its record and then report the run failed
    // ("analysising,analysisFinished,analysisFailed"). Returns the record it
    // handed out as T; nullptr, the test failed, when it is of another kind.
    template <typename T>
    static T* startToFailedRecord(PatchBase* a)
    {
        const Events ev = start(a);
        EXPECT_EQ(ev.names.join(','), QStringLiteral("analysising,analysisFinished,analysisFailed"));
        T* rec = qobject_cast<T*>(ev.finished.data());
        EXPECT_NE(rec, nullptr) << "no record, or one of another kind, was handed out";
        return rec;
    }

    // Critical messages recorded so far.
    QStringList criticalTexts() const
    {
        QStringList t;
        for (const auto& m : notes.messages)
            if (m.kind == Notifier::Critical)
                t << m.text;
        return t;
    }
};

} // namespace e2e
