// Chart runs that fail keep their code in the record they hand out, so the
// record is never read as a success; complete runs leave 0 there.
#include "audit_charts_fixture.h"

#include "SiemensStarInput.h"
#include "SiemensStarOutput.h"

#include <gtest/gtest.h>

#include <memory>

using namespace auditcharts;

TEST(AuditChartRecords, FailedRunsKeepTheirCodeInTheRecord)
{
    {
        EsfrChartRun r;
        r.run();
        EXPECT_EQ(r.code, TARVO_OK);
        EXPECT_EQ(r.out->m_nResult, TARVO_OK);
    }
    {
        EsfrChartRun r;
        r.in.density.pop_back();  // the grey step fails
        r.run();
        EXPECT_EQ(r.code, TARVO_ERROR_INVALID_PARAM);
        ASSERT_NE(r.out, nullptr);
        EXPECT_EQ(r.out->m_nResult, r.code);
    }
    {
        PlusChartRun r;
        r.run();
        EXPECT_EQ(r.code, TARVO_OK);
        EXPECT_EQ(r.out->m_nResult, TARVO_OK);
    }
    {
        PlusChartRun r;
        r.in.lines.push_back(r.in.lines[0]);  // three bars
        r.run();
        EXPECT_EQ(r.code, TARVO_ERROR_FAILED);
        ASSERT_NE(r.out, nullptr);
        EXPECT_EQ(r.out->m_nResult, r.code);
    }
    {
        SiemensStarInput in;
        in.m_image = cv::Mat(200, 200, CV_8UC3, cv::Scalar::all(128));
        in.setRoi(cv::Rect(0, 10, 100, 100));  // touches the border
        in.setNSegment(4);
        in.setNRadiusSample(2);
        ObjectBase* o = nullptr;
        const TARVORETURN code = CallAlg(&in, &o);
        std::unique_ptr<ObjectBase> out(o);
        EXPECT_EQ(code, TARVO_ERROR_INVALID_PARAM);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->m_nResult, code);
    }
}
