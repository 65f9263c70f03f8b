// What CallAlg answers for a distortion run.
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The distortion run keeps its status in the record; CallAlg answers 0 and
// hands the record out, for the full analysis and the correction-only run.
TEST(RecordsAudit, DistortionRunAnswersZeroAndKeepsItsStatusInTheRecord)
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
