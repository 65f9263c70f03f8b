/*
 * Hands OpenCV a fixed block of existing pixels in place of new memory when a matrix of the
 * expected shape is created. emptyMatrix() starts the path: creating through that matrix calls
 * allocate(), and its last release calls deallocate(). Nothing records that the block is in use,
 * so two matching matrices would share the same pixels.
 */
#include "BorrowedRowsAllocator.h"

TARVO_UTIL_BEGIN

BorrowedRowsAllocator::BorrowedRowsAllocator(uchar* data, int rows, int cols, int type, size_t step)
    : m_data(data)
    , m_rows(rows)
    , m_cols(cols)
    , m_type(type)
    , m_step(step)
{
}

cv::UMatData* BorrowedRowsAllocator::allocate(int dims, const int* sizes, int type, void* data, size_t* step,
                                              cv::AccessFlag flags, cv::UMatUsageFlags usageFlags) const
{
    if (!m_data || data || dims != 2 || sizes[0] != m_rows || sizes[1] != m_cols || type != m_type || !step)
        return cv::Mat::getStdAllocator()->allocate(dims, sizes, type, data, step, flags, usageFlags);
    auto* u = new cv::UMatData(this);
    u->data = u->origdata = m_data;
    // Row padding counts: 3 rows with a step of 16 make 48 bytes.
    u->size = m_step * size_t(m_rows);
    u->flags |= cv::UMatData::USER_ALLOCATED;
    step[0] = m_step;
    step[1] = CV_ELEM_SIZE(type);
    return u;
}

bool BorrowedRowsAllocator::allocate(cv::UMatData* u, cv::AccessFlag, cv::UMatUsageFlags) const
{
    return u != nullptr;
}

void BorrowedRowsAllocator::deallocate(cv::UMatData* u) const
{
    if (!u)
        return;
    CV_Assert(u->urefcount == 0 && u->refcount == 0);
    delete u;  // the pixels are borrowed
}

cv::Mat BorrowedRowsAllocator::emptyMatrix() const
{
    cv::Mat m;
    m.allocator = const_cast<BorrowedRowsAllocator*>(this);
    return m;
}

TARVO_UTIL_END
