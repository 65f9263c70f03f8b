/*
 * Builds the chart input, which borrows the photograph by pointer, so the caller must keep that
 * image alive while it is used here.
 */
#include "SFRplusInput.h"

SFRplusInput::SFRplusInput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_SFRPLUS;
}

SFRplusInput::~SFRplusInput()
{
    srcImg = nullptr;  // belongs to the caller
}

std::vector<std::vector<cv::Rect>> SFRplusInput::getUniformPatches() const { return uniformPatches; }

void SFRplusInput::setSrcImg(cv::Mat* pSrcImg) { srcImg = pSrcImg; }
