// One run of every measurement kind through CallAlg with a small input that
// the kind cannot measure: the run answers (no exception leaves CallAlg), the
// output record of the kind is handed out, and freeing it together with the
// sub-records it lists releases everything (run under a leak checker).
#include "CallAlg.h"
#include "Color24Input.h"
#include "Color24Output.h"
#include "CustomInput.h"
#include "CustomOutput.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "DotPatternInput.h"
#include "DynamicRangeInput.h"
#include "EsfrInput.h"
#include "EsfrResult.h"
#include "FovInput.h"
#include "FovOutput.h"
#include "GrayChartInput.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "SFRplusInput.h"
#include "SFRplusOutput.h"
#include "ScalarGrid.h"
#include "SiemensStarInput.h"
#include "TvLineInput.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Frees OUT with the sub-records that the kind's record lists (chart
// records free their own).
void freeOutput(ObjectBase* out)
{
    // The cast gives null for records that are not a CustomOutput, and for a null pointer, so
    // those go straight to the delete. The sub-records must go first, because their list is read
    // from the record that the delete below destroys. The recursion also covers a custom record
    // nested in another.
    if (auto* c = dynamic_cast<CustomOutput*>(out))
        for (ObjectBase* sub : c->outputVec())
            freeOutput(sub);
    delete out;
}

struct KindRun
{
    // Used for failure messages and to pick the extra checks below; the dispatch itself depends on
    // the input that run builds.
    int kind;
    // Kinds 7 and 12 expect -1 here, so their records are not expected to carry the kind's number.
    int outputKind;  // m_method of the output record
    std::function<TARVORETURN(ObjectBase**)> run;
};

const cv::Mat flat(int rows, int cols, int type)
{
    return cv::Mat(rows, cols, type, cv::Scalar::all(128));
}

TEST(CallAlgKinds, EveryKindAnswersAndHandsOutItsRecord)
{
    // The empty lists are handed over by address and captured by reference, so they must outlive
    // the loop that calls the runs.
    std::vector<STvlinePatchInfo> noWedges;
    std::vector<cv::Rect> noRects;
    CvScalar** grid = nullptr;
    // One 4 x 6 grid serves as all five colour tables of the colour run, so whatever the run
    // writes to one table shows in the others. No colour is checked here.
    allocScalarGrid(&grid, 4, 6);

    // Each input lives inside its lambda and is gone once the lambda returns. The checks and the
    // freeing below therefore also show that a record stays usable without its input.
    const std::vector<KindRun> runs = {
        {0, METHOD_TVLINE, [](ObjectBase** out) {
             TvLineInput in;
             in.m_image = flat(64, 64, CV_8UC1);
             in.type = 5;
             in.picHeight = 480;
             return CallAlg(&in, out);
         }},
        {1, METHOD_MTF, [](ObjectBase** out) {
             MtfInput in;
             in.m_image = flat(64, 64, CV_8UC3);
             in.overSample = 4;
             in.roi = cv::Rect(8, 8, 40, 40);
             return CallAlg(&in, out);
         }},
        {3, METHOD_DR, [](ObjectBase** out) {
             DynamicRangeInput in;
             in.m_image = flat(64, 64, CV_8UC3);
             for (int i = 0; i < 2; ++i) {
                 SDrPatch p;
                 p.rect = cv::Rect(i * 20, 0, 10, 10);
                 // A header onto the input's pixels, not a copy. The two patches cover columns 0-9
                 // and 20-29 of the same flat grey image, with densities 0 and 0.1.
                 p.image = in.m_image(p.rect);
                 in.patchVec.push_back(p);
                 in.densityVec.push_back(0.1f * i);
             }
             return CallAlg(&in, out);
         }},
        {4, METHOD_COLOR24, [&grid](ObjectBase** out) {
             Color24Input in;
             in.setSize(4, 6, 24);
             in.setColorSrgb(grid);
             in.setColorDrgb(grid);
             in.setColorDifrgb(grid);
             in.setColorDlab(grid);
             in.setColorDiflab(grid);
             QVariantList rois;
             in.setRoiListPara(&rois);
             in.setImgPath(QStringLiteral("/nonexistent/chart.png"));
             return CallAlg(&in, out);
         }},
        {5, METHOD_GRAYCHART, [](ObjectBase** out) {
             GrayChartInput in;
             in.m_method = METHOD_GRAYCHART;
             in.imgPath = QStringLiteral("/nonexistent/grey.png");
             in.autoManualType = 1;
             in.picType = 1;
             return CallAlg(&in, out);
         }},
        {7, -1, [](ObjectBase** out) {
             DistortInput in;
             in.setImgPath(QStringLiteral("/nonexistent/grid.png"));
             return CallAlg(&in, out);
         }},
        {8, METHOD_SIEMENS, [](ObjectBase** out) {
             SiemensStarInput in;
             in.m_image = flat(64, 64, CV_8UC3);
             return CallAlg(&in, out);
         }},
        {9, METHOD_ESFR, [&](ObjectBase** out) {
             EsfrInput in;
             in.m_image = flat(64, 64, CV_8UC3);
             in.pTvlinePatches = &noWedges;
             in.pSfrPatches = &noRects;
             in.pColorPatches = &noRects;
             in.pGrayPatches = &noRects;
             return CallAlg(&in, out);
         }},
        {10, METHOD_SFRPLUS, [](ObjectBase** out) {
             SFRplusInput in;
             // Needs a name because setSrcImg takes its address; it stays alive until CallAlg
             // returns.
             cv::Mat img = flat(64, 64, CV_8UC3);
             in.m_image = img;
             in.setSrcImg(&img);
             return CallAlg(&in, out);
         }},
        {11, METHOD_DOTPATTERN, [](ObjectBase** out) {
             DotPatternInput in;
             in.m_image = flat(64, 64, CV_8UC3);
             in.setRoi(cv::Rect(0, 0, 64, 64));
             in.setMaxCode(255.0f);
             return CallAlg(&in, out);
         }},
        {12, -1, [](ObjectBase** out) {
             FovInput in;
             in.externPara = true;
             in.scaX = 100.0f;
             in.scaY = 75.0f;
             in.distance = 300.0f;
             return CallAlg(&in, out);
         }},
        {13, METHOD_CUSTOM, [](ObjectBase** out) {
             MtfInput mtf;
             mtf.m_image = flat(64, 64, CV_8UC3);
             mtf.overSample = 4;
             mtf.roi = cv::Rect(8, 8, 40, 40);
             CustomInput in;
             // The null entry is passed over, so the MTF run alone can add a sub-record, which
             // freeOutput then releases.
             in.setInputVec({&mtf, nullptr});
             return CallAlg(&in, out);
         }},
    };

    for (const KindRun& k : runs) {
        ObjectBase* out = nullptr;
        TARVORETURN hr = TARVO_OK;
        // If the run throws, hr keeps TARVO_OK and the macro records the failure.
        EXPECT_NO_THROW(hr = k.run(&out)) << k.kind;
        // Goes on to the next kind instead of using ASSERT, which would leave the test before the
        // grid is freed.
        if (!out) {
            ADD_FAILURE() << "kind " << k.kind << " hands out no record";
            continue;
        }
        EXPECT_EQ(out->m_method, k.outputKind) << k.kind;
        if (k.kind == METHOD_MTF) {  // a failed run still carries the input's ROI
            EXPECT_EQ(static_cast<MtfResult*>(out)->roi, cv::Rect(8, 8, 40, 40));
        }
        if (k.kind == METHOD_FOV) {  // the given distance and scene size are enough
            EXPECT_EQ(hr, TARVO_OK);
            auto* fov = static_cast<FovOutput*>(out);
            // 2 * atan(100 / 300) is about 0.6435 rad. The diagonal takes hypot(100, 75) = 125,
            // which gives about 0.7896 rad.
            EXPECT_NEAR(fov->horizontalFov, 2 * std::atan(100.0 / 300.0), 1e-5);
            EXPECT_NEAR(fov->diagonalFov, 2 * std::atan(125.0 / 300.0), 1e-5);
        }
        freeOutput(out);
    }
    // The row count must match the 4 rows allocated above.
    freeScalarGrid(&grid, 4);
}

} // namespace
