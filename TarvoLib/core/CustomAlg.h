#pragma once
// The custom multi-measurement run: runs the TV-line, MTF, dynamic-range and
// Siemens-star inputs of a CustomInput one after the other and lists their
// outputs in one CustomOutput. Other kinds and null entries are skipped.
#include "AlgBase.h"

class CustomAlg : public AlgBase
{
public:
    explicit CustomAlg(ObjectBase* in);
    ~CustomAlg();

    TARVORETURN doExcute() override;
};
