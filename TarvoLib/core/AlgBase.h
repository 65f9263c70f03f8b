#pragma once
// Interface of the algorithm classes that CallAlg runs. The derived
// constructor takes the input record, keeps it in m_pInput and creates its
// output record with new and no parent in m_pOut. doExcute runs the
// measurement; getOutput hands the output over. The algorithm never deletes
// its output record: it belongs to whoever asked for it.
#include "ObjectBase.h"
#include "StatusCodes.h"

class AlgBase
{
public:
    virtual TARVORETURN doExcute() = 0;
    virtual ObjectBase* getOutput();

    ObjectBase* m_pInput = nullptr;  // not owned
    ObjectBase* m_pOut = nullptr;    // created by the derived constructor; never deleted here

protected:
    AlgBase() = default;
    // Algorithm objects live for one CallAlg call and are never copied.
    AlgBase(const AlgBase&) = delete;
    AlgBase& operator=(const AlgBase&) = delete;
    // Not virtual: algorithm objects are destroyed through their own type.
    ~AlgBase() = default;
};
