#pragma once
// An IplImage the holder releases (cvReleaseImage) when it goes, unless it
// was handed on with release().
#include <memory>
#include <opencv2/core/core_c.h>

struct IplImageRelease
{
    void operator()(IplImage* img) const
    {
        if (img)
            cvReleaseImage(&img);
    }
};

using OwnedIplImage = std::unique_ptr<IplImage, IplImageRelease>;
