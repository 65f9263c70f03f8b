#pragma once
// Lets an OpenCV decoder write straight into pixels that are already
// allocated (a QImage's rows, an IplImage's): a matrix created through this
// allocator with exactly the rows, columns and type given borrows those
// pixels; any other matrix (a turned picture, a conversion) gets memory of
// its own from OpenCV's standard allocator. A decoder that fails leaves the
// matrix empty, so an empty matrix after decoding always means a failure.
// The allocator must outlive every matrix made through it.
#include "UtilNamespace.h"

#include <opencv2/core.hpp>

TARVO_UTIL_BEGIN

class BorrowedRowsAllocator : public cv::MatAllocator
{
public:
    BorrowedRowsAllocator(uchar* data, int rows, int cols, int type, size_t step);

    cv::UMatData* allocate(int dims, const int* sizes, int type, void* data, size_t* step, cv::AccessFlag flags,
                           cv::UMatUsageFlags usageFlags) const override;
    bool allocate(cv::UMatData* u, cv::AccessFlag accessFlags, cv::UMatUsageFlags usageFlags) const override;
    void deallocate(cv::UMatData* u) const override;

    // A matrix of no size that creates through this allocator.
    cv::Mat emptyMatrix() const;

private:
    uchar* m_data;
    int m_rows;
    int m_cols;
    int m_type;
    size_t m_step;
};

TARVO_UTIL_END
