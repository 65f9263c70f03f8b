#include "SFRplusOutput.h"

SFRplusOutput::SFRplusOutput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_SFRPLUS;
}

SFRplusOutput::~SFRplusOutput()
{
    // The virtual base destructor lets each sub-record free its own members; a pointer must not be
    // listed twice or deleted elsewhere.
    for (ObjectBase* sub : subResults)
        delete sub;
    srcImg = nullptr;  // belongs to the caller
}

void SFRplusOutput::setSrcImg(cv::Mat* pSrcImg) { srcImg = pSrcImg; }
