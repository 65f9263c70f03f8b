#pragma once
// Output of the custom multi-measurement run (kind 13): the sub-outputs of
// the measurements that ran, in input order. The record does not own them:
// the caller takes each one over (and frees it).
#include "ObjectBase.h"

#include <vector>

class CustomOutput : public ObjectBase
{
    Q_OBJECT
public:
    explicit CustomOutput(QObject* parent = nullptr);
    ~CustomOutput() override;

    std::vector<ObjectBase*> outputVec() const;
    void setOutputVec(const std::vector<ObjectBase*>& vec);

    std::vector<ObjectBase*> m_outputVec;
};
