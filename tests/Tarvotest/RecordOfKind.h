#pragma once
// A fresh output record of each measurement kind, as its run hands it out.
#include "Color24Output.h"
#include "CustomOutput.h"
#include "DistortOutput.h"
#include "DotPatternOutput.h"
#include "DynamicRangeOutput.h"
#include "EsfrResult.h"
#include "FovOutput.h"
#include "GrayChartOutput.h"
#include "MtfResult.h"
#include "ObjectBase.h"
#include "SFRplusOutput.h"
#include "SiemensStarOutput.h"
#include "TvLineResult.h"

#include <memory>

// The record type of KIND (a plain ObjectBase for kinds without their own)
// with m_method set to KIND.
inline std::unique_ptr<ObjectBase> recordOfKind(int kind)
{
    std::unique_ptr<ObjectBase> r;
    switch (kind) {
    case 0: r.reset(new TvLineResult()); break;
    case 1: r.reset(new MtfResult()); break;
    case 3: r.reset(new DynamicRangeOutput()); break;
    case 4: r.reset(new Color24Output()); break;
    case 5: r.reset(new GrayChartOutput()); break;
    case 7: r.reset(new DistortOutput()); break;
    case 8: r.reset(new SiemensStarOutput()); break;
    case 9: r.reset(new EsfrResult()); break;
    case 10: r.reset(new SFRplusOutput()); break;
    case 11: r.reset(new DotPatternOutput()); break;
    case 12: r.reset(new FovOutput()); break;
    case 13: r.reset(new CustomOutput()); break;
    default: r.reset(new ObjectBase()); break;
    }
    r->m_method = kind;
    return r;
}
