#include "ObjectBase.h"

ObjectBase::ObjectBase(QObject* parent)
    : QObject(parent)
{
}

ObjectBase::~ObjectBase()
{
    // Drops only this record's reference; the pixels survive while another cv::Mat shares them.
    m_image.release();
}
