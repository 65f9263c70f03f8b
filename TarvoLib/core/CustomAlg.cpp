#include "CustomAlg.h"

#include "CallAlg.h"
#include "CustomInput.h"
#include "CustomOutput.h"
#include "Logger.h"

CustomAlg::CustomAlg(ObjectBase* in)
{
    m_pInput = in;
    CustomOutput* out = new CustomOutput(nullptr);
    out->m_image = in->m_image;  // shares the pixels
    m_pOut = out;
}

CustomAlg::~CustomAlg() = default;

TARVORETURN CustomAlg::doExcute()
{
    FUNCTION_TRACE;
    CustomInput* input = static_cast<CustomInput*>(m_pInput);
    const std::vector<ObjectBase*> entries = input->inputVec();

    std::vector<ObjectBase*> results;
    TARVORETURN hr = TARVO_OK;
    for (ObjectBase* entry : entries) {
        if (!entry)
            continue;
        const int kind = entry->m_method;
        if (kind != METHOD_MTF && kind != METHOD_DR && kind != METHOD_TVLINE && kind != METHOD_SIEMENS)
            continue;
        // The sub-measurement runs through the dispatcher, which builds the
        // kind's algorithm for this entry only and keeps its exceptions in.
        ObjectBase* sub = nullptr;
        const TARVORETURN code = CallAlg(entry, &sub);
        if (!sub)
            continue;  // the dispatcher handed out no record
        sub->m_nResult = code;
        hr = code;
        results.push_back(sub);
    }
    static_cast<CustomOutput*>(m_pOut)->setOutputVec(results);
    return hr;
}
