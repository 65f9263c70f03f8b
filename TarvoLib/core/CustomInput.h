#pragma once
// Input of the custom multi-measurement run (kind 13): one input record per
// ROI. Null entries are allowed. The record does not own the listed inputs.
#include "ObjectBase.h"

#include <vector>

class CustomInput : public ObjectBase
{
    Q_OBJECT
public:
    explicit CustomInput(QObject* parent = nullptr);
    ~CustomInput() override;

    std::vector<ObjectBase*> inputVec() const;
    void setInputVec(const std::vector<ObjectBase*>& vec);

    std::vector<ObjectBase*> m_inputVec;
};
