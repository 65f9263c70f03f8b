// Colour steps of the chart runs: patches painted in their reference
// colours, handed over B, G, R as the settings keep them, give no colour
// difference in any formula, and the references stay B, G, R in the record.
#include "audit_charts_fixture.h"

#include "Color24Input.h"
#include "color/ManualSekaAlgLib.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QVector>

#include <memory>

using namespace auditcharts;

namespace {

const Color24Output* colourRecord(const std::vector<ObjectBase*>& subs)
{
    for (ObjectBase* s : subs)
        if (s->m_method == METHOD_COLOR24)
            return static_cast<const Color24Output*>(s);
    return nullptr;
}

// Every formula, every patch: no difference; the references kept B, G, R.
void expectNoColourDifference(const Color24Output* c, const std::vector<cv::Scalar>& refsBgr)
{
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->errCode, TARVO_OK);
    const int n = static_cast<int>(refsBgr.size());
    ASSERT_EQ(c->cols, n);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(c->sbgr[0][i].val[k], refsBgr[i][k]) << "patch " << i;
            EXPECT_NEAR(c->dbgr[0][i].val[k], refsBgr[i][k], 1e-9) << "patch " << i;
            EXPECT_NEAR(c->errLab[0][i].val[k], 0.0, 1e-6) << "patch " << i;
        }
    }
    const struct
    {
        const char* name;
        const std::vector<CvScalar>& list;
    } formulas[] = { { "CIE76", c->vCIE76 }, { "CIE94", c->vCIE94 }, { "CIEDE2000", c->vCIEDE2000 }, { "CMC", c->vCMC } };
    for (const auto& f : formulas) {
        ASSERT_EQ(static_cast<int>(f.list.size()), n + 1) << f.name;
        for (const CvScalar& e : f.list)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(e.val[k], 0.0, 1e-4) << f.name;
    }
    EXPECT_NEAR(c->labErr, 0.0, 1e-4);
    EXPECT_NEAR(c->abErr, 0.0, 1e-4);
    EXPECT_NEAR(c->saturation, 100.0, 1e-3);
}

} // namespace

TEST(AuditChartColour, PatchImagesTakeTheirReferencesBlueGreenRed)
{
    // Pure red, as the settings keep it: blue 0, green 0, red 255.
    QImage red(6, 4, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QImage teal(6, 4, QImage::Format_RGB32);
    teal.fill(QColor(20, 140, 160));
    QVector<QImage> images = { red, teal };
    QVector<cv::Scalar> refs = { cv::Scalar(0, 0, 255, 0), cv::Scalar(160, 140, 20, 0) };
    Color24Input in;
    in.setVecColorPat(images);
    in.setVecStdColor(refs);
    ManualSekaAlgLib alg(&in);
    alg.eCallImgBlocks();
    std::unique_ptr<Color24Output> out(alg.getOutput());
    expectNoColourDifference(out.get(), { refs[0], refs[1] });
}

TEST(AuditChartColour, EsfrPatchesInTheirReferenceColoursGiveNoDifference)
{
    EsfrChartRun r;
    r.run();
    ASSERT_EQ(r.code, TARVO_OK);
    std::vector<cv::Scalar> refs;
    for (const cv::Scalar& c : r.in.stdColors)
        refs.push_back(c);
    const std::vector<ObjectBase*> subs(r.out->subResults.begin(), r.out->subResults.end());
    expectNoColourDifference(colourRecord(subs), refs);
}

TEST(AuditChartColour, SfrplusPatchesInTheirReferenceColoursGiveNoDifference)
{
    PlusChartRun r;
    r.run();
    ASSERT_EQ(r.code, TARVO_OK);
    expectNoColourDifference(colourRecord(r.out->subResults), r.in.stdColors);
}

