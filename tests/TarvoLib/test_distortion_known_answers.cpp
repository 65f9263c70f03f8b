// Known-answer tables of the distortion runs: grid and chessboard charts
// drawn through a known radial lens at 1 MP and 12 MP, blurred and noisy, run
// from the picture file through CallAlg; the SMIA TV distortion of the
// chart's frame is the truth.
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "LensCharts.h"
#include "RecordingNotifier.h"
#include "TestSupport.h"
#include "distortion/DistortState.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace lenscharts;

namespace {

std::unique_ptr<DistortOutput> analyse(const QString& path, int picType)
{
    DistortInput in;
    in.imgPath = path;
    in.picType = picType;
    in.corrMe = CORR_THIRD_ORDER;
    ObjectBase* out = nullptr;
    CallAlg(&in, &out);
    return std::unique_ptr<DistortOutput>(static_cast<DistortOutput*>(out));
}

class DistortionKnownAnswers : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingNotifier rec;
    void SetUp() override { setNotifier(&rec); }
    void TearDown() override { setNotifier(nullptr); }
    QString save(const cv::Mat& img)
    {
        const QString path = dir.filePath(QStringLiteral("chart.png"));
        EXPECT_TRUE(tarvotest::writeImage(path, img));
        return path;
    }
};

} // namespace

// SMIA TV distortion within 0.1 pp and the cubic coefficient within 3 %, for
// thin blurred lines at 1 MP (where whole-pixel crossings were 0.2 pp off)
// and at 12 MP.
TEST_F(DistortionKnownAnswers, GridChart)
{
    struct Case { int w, h; double pitch, width, sigma, k; int hc, hr; };
    const Case cases[] = {
        {1152, 864, 36.0, 2.0, 1.0, -0.08, 13, 9}, {1152, 864, 36.0, 2.0, 0.8, -0.04, 13, 9},
        {1152, 864, 36.0, 2.0, 1.0, 0.0, 13, 9},   {1152, 864, 36.0, 2.0, 0.8, 0.04, 13, 9},
        {1152, 864, 36.0, 2.0, 1.2, 0.08, 13, 9},  {4000, 3000, 120.0, 5.0, 1.2, -0.06, 13, 9},
        {4000, 3000, 120.0, 5.0, 1.0, 0.08, 13, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", blur " << c.sigma << ", k " << c.k);
        const Lens lens{cv::Size(c.w, c.h), c.k};
        GridChart g;
        g.pitch = c.pitch;
        g.width = c.width;
        g.sigma = c.sigma;
        g.halfCols = c.hc;
        g.halfRows = c.hr;
        const double truth = smiaTruth(lens, g.pitch, g.halfCols, g.halfRows);
        auto out = analyse(save(drawGrid(lens, g)), PIC_GRID);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->reErrCode, TARVO_OK);
        ASSERT_EQ(out->corrCoefs.size(), 3u);
        if (c.k == 0.0) {
            EXPECT_EQ(out->distortType, 0.0f);
            EXPECT_EQ(out->corrCoefs[0][0], 0.0f);
        } else {
            EXPECT_NEAR(out->distortType, truth, 0.1);
            EXPECT_NEAR(out->corrCoefs[0][0], c.k, 0.03 * std::fabs(c.k));
        }
    }
    EXPECT_TRUE(rec.messages.isEmpty());
}
