// CallAlg: kinds without an algorithm, the exception boundary, the message
// hub and the custom multi-measurement run.
#include "AlgMsgManager.h"
#include "AlgRunner.h"
#include "CallAlg.h"
#include "CustomInput.h"
#include "CustomOutput.h"
#include "DynamicRangeInput.h"
#include "MtfInput.h"
#include "SiemensStarInput.h"
#include "TvLineInput.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include "DistortInput.h"
#include "DistortOutput.h"

namespace {

ObjectBase* const kSentinel = reinterpret_cast<ObjectBase*>(0x1);

TEST(CallAlg, KindsWithoutAnAlgorithmAnswerZeroAndLeaveTheOutput)
{
    for (int kind : {-1, 2, 6, 14, 100, -7}) {
        ObjectBase in;
        in.m_method = kind;
        ObjectBase* out = kSentinel;
        EXPECT_EQ(CallAlg(&in, &out), TARVO_OK) << kind;
        EXPECT_EQ(out, kSentinel) << kind;
    }
}

TEST(CallAlg, NullArgumentsAreRefused)
{
    ObjectBase* out = kSentinel;
    EXPECT_LT(CallAlg(nullptr, &out), 0);
    EXPECT_EQ(out, kSentinel);
    ObjectBase in;
    in.m_method = METHOD_CUSTOM;
    EXPECT_LT(CallAlg(&in, nullptr), 0);
}

// --- the runner every dispatch case uses

struct ProbeOutput : ObjectBase
{
    static int alive;
    ProbeOutput() { ++alive; }
    ~ProbeOutput() override { --alive; }
};
int ProbeOutput::alive = 0;

template <int Mode>
struct ProbeAlg : AlgBase
{
    static int destroyed;
    explicit ProbeAlg(ObjectBase* in)
    {
        m_pInput = in;
        m_pOut = new ProbeOutput();
    }
    ~ProbeAlg() { ++destroyed; }
    TARVORETURN doExcute() override
    {
        if (Mode == 1)
            CV_Error(cv::Error::StsBadArg, "probe");  // throws cv::Exception
        if (Mode == 2)
            throw std::runtime_error("probe");
        if (Mode == 3)
            cv::Mat(2, 2, CV_8UC1)(cv::Rect(5, 5, 3, 3));  // a ROI outside the image
        return Mode == 4 ? TARVO_ERROR_LOW_EDGE_CONTRAST : TARVO_OK;
    }
};
template <int Mode>
int ProbeAlg<Mode>::destroyed = 0;

template <int Mode>
void expectRun(TARVORETURN expected)
{
    ObjectBase in;
    in.m_method = 1;
    ObjectBase* out = nullptr;
    const int before = ProbeAlg<Mode>::destroyed;
    EXPECT_EQ(runAlg<ProbeAlg<Mode>>(&in, &out), expected) << Mode;
    ASSERT_NE(out, nullptr) << Mode;  // handed out whatever the status
    EXPECT_EQ(ProbeAlg<Mode>::destroyed, before + 1) << Mode;
    EXPECT_EQ(ProbeOutput::alive, 1) << Mode;
    delete out;
    EXPECT_EQ(ProbeOutput::alive, 0) << Mode;
}

TEST(CallAlg, RunnerTurnsExceptionsIntoAFailureAndStillHandsOutTheOutput)
{
    expectRun<0>(TARVO_OK);
    expectRun<1>(TARVO_ERROR_FAILED);
    expectRun<2>(TARVO_ERROR_FAILED);
    expectRun<3>(TARVO_ERROR_FAILED);
    expectRun<4>(TARVO_ERROR_LOW_EDGE_CONTRAST);
}

// --- message hub

TEST(AlgMsgManager, CreatedByItsFirstUserAndClearedWhenDestroyed)
{
    EXPECT_EQ(AlgMsgManager::m_pInstance, nullptr);  // null at load
    AlgMsgManager::m_pInstance = new AlgMsgManager(nullptr);
    AlgMsgManager* hub = AlgMsgManager::m_pInstance;
    QSignalSpy normal(hub, &AlgMsgManager::normalMsg);
    QSignalSpy model(hub, &AlgMsgManager::modelMsg);
    QSignalSpy progress(hub, &AlgMsgManager::progress);
    emit hub->normalMsg(9, 0, QStringLiteral("start analysis"));
    emit hub->progress(0.4);
    emit hub->modelMsg(9, QStringLiteral("x"));
    ASSERT_EQ(normal.count(), 1);
    EXPECT_EQ(normal.at(0).at(0).toInt(), 9);
    EXPECT_EQ(normal.at(0).at(1).toInt(), 0);
    EXPECT_EQ(normal.at(0).at(2).toString(), QStringLiteral("start analysis"));
    ASSERT_EQ(progress.count(), 1);
    EXPECT_DOUBLE_EQ(progress.at(0).at(0).toDouble(), 0.4);
    EXPECT_EQ(model.count(), 1);

    // A second hub that is not the registered one leaves the pointer alone.
    delete new AlgMsgManager(nullptr);
    EXPECT_EQ(AlgMsgManager::m_pInstance, hub);
    delete hub;
    EXPECT_EQ(AlgMsgManager::m_pInstance, nullptr);
}

// --- custom run

// Whether CallAlg hands out an output for PROBE (sets its output pointer).
bool kindRuns(ObjectBase* probe)
{
    ObjectBase* out = nullptr;
    CallAlg(probe, &out);
    const bool runs = out != nullptr;
    delete out;
    return runs;
}

struct CustomRun
{
    std::unique_ptr<CustomOutput> out;
    TARVORETURN code = 0;
};

CustomRun runCustom(const std::vector<ObjectBase*>& entries)
{
    CustomInput in;
    in.m_image = cv::Mat(4, 4, CV_8UC3, cv::Scalar(1, 2, 3));
    in.setInputVec(entries);
    ObjectBase* out = nullptr;
    CustomRun run;
    run.code = CallAlg(&in, &out);
    EXPECT_NE(out, nullptr);
    run.out.reset(static_cast<CustomOutput*>(out));
    if (run.out) {
        EXPECT_EQ(run.out->m_method, METHOD_CUSTOM);
        EXPECT_EQ(run.out->m_image.data, in.m_image.data);  // shares the pixels
    }
    return run;
}

TEST(CustomRun, EmptyOrNullOnlyListsGiveAnEmptyOutput)
{
    CustomRun empty = runCustom({});
    EXPECT_EQ(empty.code, TARVO_OK);
    EXPECT_TRUE(empty.out->outputVec().empty());

    CustomRun nulls = runCustom({nullptr, nullptr});
    EXPECT_EQ(nulls.code, TARVO_OK);
    EXPECT_TRUE(nulls.out->outputVec().empty());
}

TEST(CustomRun, KindsOtherThanTvLineMtfDynamicRangeAndSiemensStarAreSkipped)
{
    std::vector<std::unique_ptr<ObjectBase>> inputs;
    for (int kind : {-1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 13}) {
        inputs.emplace_back(new ObjectBase());
        inputs.back()->m_method = kind;
    }
    std::vector<ObjectBase*> entries;
    for (auto& p : inputs)
        entries.push_back(p.get());
    CustomRun run = runCustom(entries);
    EXPECT_EQ(run.code, TARVO_OK);
    EXPECT_TRUE(run.out->outputVec().empty());
}

// Mixed list: MTF, colour (skipped), dynamic range, null, TV line, Siemens
// star. The output
// lists one sub-output per measurement that runs, in input order, each
// carrying its code in m_nResult; the run answers the last code.
TEST(CustomRun, MixedListKeepsOrderAndCodes)
{
    MtfInput mtf;
    mtf.m_image = cv::Mat(2, 2, CV_8UC1, cv::Scalar(0));  // single channel: the MTF run fails
    mtf.overSample = 4;
    mtf.roi = cv::Rect(0, 0, 2, 2);
    ObjectBase colour;
    colour.m_method = METHOD_COLOR24;
    DynamicRangeInput dr;  // no patches: the analysis fails
    TvLineInput tv;        // empty crop: the TV-line run fails
    SiemensStarInput star; // no image: the star run fails
    const std::vector<ObjectBase*> runnable = {&mtf, &dr, &tv, &star};
    std::vector<int> expectedKinds;
    std::vector<TARVORETURN> codes;
    for (ObjectBase* e : runnable) {
        ASSERT_TRUE(kindRuns(e)) << "kind " << e->m_method << " hands out no output";
        expectedKinds.push_back(e->m_method);
        ObjectBase* o = nullptr;
        codes.push_back(CallAlg(e, &o));
        delete o;
    }

    CustomRun run = runCustom({&mtf, &colour, &dr, nullptr, &tv, &star});
    const std::vector<ObjectBase*> outs = run.out->outputVec();
    ASSERT_EQ(outs.size(), expectedKinds.size());
    for (size_t i = 0; i < outs.size(); ++i) {
        EXPECT_EQ(outs[i]->m_method, expectedKinds[i]);
        EXPECT_EQ(outs[i]->m_nResult, codes[i]);
    }
    EXPECT_EQ(run.code, codes.empty() ? TARVO_OK : codes.back());
    for (ObjectBase* o : outs)
        delete o;  // the caller owns the sub-outputs
}

// An earlier failure followed by a success: the run answers the last code
// and each sub-output carries its own.
TEST(CustomRun, ReturnsTheCodeOfTheLastMeasurement)
{
    MtfInput flat;
    flat.m_image = cv::Mat(80, 80, CV_8UC3, cv::Scalar::all(128));
    flat.overSample = 4;
    flat.fScale = 1.0f;
    flat.roi = cv::Rect(10, 10, 60, 60);
    MtfInput edge;
    edge.m_image = cv::Mat(200, 240, CV_8UC3);
    const double slope = std::tan(5.0 * CV_PI / 180.0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 240; ++x) {
            const double d = (x - 120) - slope * (y - 100);
            edge.m_image.at<cv::Vec3b>(y, x) =
                cv::Vec3b::all(cv::saturate_cast<uchar>(40 + 160 / (1 + std::exp(-d / 1.2))));
        }
    edge.overSample = 4;
    edge.fScale = 1.0f;
    edge.roi = cv::Rect(70, 40, 100, 120);
    ASSERT_TRUE(kindRuns(&edge)) << "the slanted-edge run hands out no output";

    CustomRun run = runCustom({&flat, &edge});
    const std::vector<ObjectBase*> outs = run.out->outputVec();
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_LT(outs[0]->m_nResult, 0);
    EXPECT_EQ(outs[1]->m_nResult, TARVO_OK);
    EXPECT_EQ(run.code, TARVO_OK);
    for (ObjectBase* o : outs)
        delete o;
}

// The distortion run keeps its status in the record; CallAlg answers 0 and
// hands the record out, for the full analysis and the correction-only run.
TEST(CallAlg, DistortionRunAnswersZeroAndKeepsItsStatusInTheRecord)
{
    for (int entry : {0, 1, 2}) {
        DistortInput in;
        in.setImgPath(QStringLiteral("/nonexistent/folder/grid.png"));
        in.setEntryType(entry);
        ObjectBase* out = nullptr;
        EXPECT_EQ(CallAlg(&in, &out), TARVO_OK) << entry;
        ASSERT_NE(out, nullptr) << entry;
        std::unique_ptr<DistortOutput> rec(static_cast<DistortOutput*>(out));
        EXPECT_LT(rec->reErrCode, 0) << entry;
    }
}

} // namespace
