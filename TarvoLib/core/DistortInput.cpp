/*
 * Tags the record as a distortion input and stores the run's settings as given, with no check of
 * ranges or of one setting against another.
 */
#include "DistortInput.h"

DistortInput::DistortInput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_DISTORT;
}

DistortInput::~DistortInput() = default;

void DistortInput::setImgPath(QString szImgPath) { imgPath = szImgPath; }
void DistortInput::setRoiList(QVariantList list) { roiList = list; }
void DistortInput::setAutoManualType(int type) { autoManualType = type; }
void DistortInput::setPicType(int t_type) { picType = t_type; }

void DistortInput::setScaleInfo(float t_sw, float t_sh)
{
    scaleW = t_sw;
    scaleH = t_sh;
}

void DistortInput::setCorrMe(int t_corrme) { corrMe = t_corrme; }
// Copies the values despite the non-const reference, so the caller's vector stays unchanged.
void DistortInput::setOnlyCorrectPara(std::vector<float>& t_v) { onlyCorrectPara = t_v; }
// The non-const reference accepts only a variable; a literal does not compile.
void DistortInput::setEntryType(int& t_type) { entryType = t_type; }
