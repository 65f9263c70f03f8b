/*
 * Stores a measurement rectangle for RoiLists and swaps the setting and result objects attached to
 * it. RoiLists reads the rectangle, method and setting to build an algorithm input, then hands the
 * output record back through setResult, which derives bSuccess from it. The rectangle setters
 * store values unchecked, so callers do the clamping to the image.
 */
#include "Roi.h"

#include "DRMoreSetting.h"
#include "DotPatternSetting.h"
#include "ESFRMoreSetting.h"
#include "ObjectBase.h"
#include "SFRSetting.h"
#include "SFRplusSetting.h"
#include "SiemensStarSetting.h"
#include "TvLineSet.h"

Roi::Roi(QObject* parent)
    : QObject(parent)
{
}

Roi::Roi(cv::Rect rect, QObject* parent)
    : QObject(parent)
    , x(rect.x)
    , y(rect.y)
    , width(rect.width)
    , height(rect.height)
{
}

Roi::Roi(int x_, int y_, int width_, int height_, QObject* parent)
    : QObject(parent)
    , x(x_)
    , y(y_)
    , width(width_)
    , height(height_)
{
}

// The setting and the result may still be shown by a page after the region
// is gone (the ROI list and the patch analysers hand them on), so the
// destructor leaves them alone.
Roi::~Roi() = default;

// Emits even when the value is unchanged. A move calls setX and then setY, so a directly connected
// slot can see the new x with the old y.
void Roi::setX(int v)
{
    x = v;
    emit xChanged();
}

void Roi::setY(int v)
{
    y = v;
    emit yChanged();
}

void Roi::setWidth(int v)
{
    width = v;
    emit widthChanged();
}

void Roi::setHeight(int v)
{
    height = v;
    emit heightChanged();
}

BaseSetting* Roi::createSetting(int type)
{
    switch (type) {
    case SET_TVLINE: return new TvLineSet(nullptr);
    case SET_SFR: return new SFRSetting(nullptr);
    case SET_DRMORE: return new DRMoreSetting(nullptr);
    case SET_SIEMENSSTAR: return new SiemensStarSetting(nullptr);
    case SET_SFRPLUS: return new SFRplusSetting(nullptr);
    case SET_ESFRMORE: return new ESFRMoreSetting(nullptr);
    case SET_DOTPATTERN: return new DotPatternSetting(nullptr);
    default: return nullptr;
    }
}

// The setting is recreated first, so the file is read into a fresh object; with type -1 there is
// none and nothing is read.
void Roi::readSetting(QString szImgName, QString szRoiFileName, int type)
{
    setSettingByType(type);
    if (BaseSetting* s = qobject_cast<BaseSetting*>(setting))
        s->read(szImgName, szRoiFileName);
}

void Roi::saveSetting(QString szImgName, QString szRoiFileName)
{
    if (BaseSetting* s = qobject_cast<BaseSetting*>(setting))
        s->save(szImgName, szRoiFileName);
}

void Roi::setSettingByType(int type)
{
    delete setting;
    setting = createSetting(type);
}

// Handing in the setting already held must return early, or the delete would leave the region
// pointing at a freed object.
void Roi::copySetting(QObject* pSetting)
{
    if (pSetting == setting)
        return;
    delete setting;
    setting = pSetting;
}

void Roi::setMethod(int m)
{
    method = m;
}

void Roi::triggerSizeChange(int delax, int deltay, int deltaw, int deltah)
{
    emit sizeChanged(delax, deltay, deltaw, deltah);
}

void Roi::setBFine(bool b)
{
    bFine = b;
    emit bFineChanged();
}

void Roi::setSetting(QObject* pSetting)
{
    setting = pSetting;
}

// A null record clears the result and bSuccess. Only code 0 counts as success: a record with
// m_nResult 1 is kept, yet bSuccess is false and RoiLists::showResult reports no result to show.
void Roi::setResult(QObject* pResult)
{
    if (result && result != pResult)
        delete result;
    result = pResult;
    ObjectBase* rec = dynamic_cast<ObjectBase*>(pResult);
    bSuccess = rec != nullptr && rec->m_nResult == 0;
}

void Roi::setBSuccess(bool b)
{
    bSuccess = b;
}
