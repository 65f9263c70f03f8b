#pragma once
// The colour record of patches painted in their reference colours.
#include "Color24Output.h"
#include "StatusCodes.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <vector>

// Patches painted in their reference colours: every formula gives no
// difference for every patch, and the references stay B, G, R in the record.
inline void expectNoColourDifference(const Color24Output* c, const std::vector<cv::Scalar>& refsBgr)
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
