#pragma once
// Analyser without a measurement of its own: custom charts are measured by
// the ROI list. startAnalysis only announces the run.
#include "PatchBase.h"

class CustomVantor : public PatchBase
{
    Q_OBJECT
public:
    explicit CustomVantor(QObject* parent = nullptr);

    TARVORETURN doAnalysis(ObjectBase** ppResult) override;
};
