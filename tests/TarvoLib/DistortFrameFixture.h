#pragma once
// A distortion frame prepared from a grey picture as the distortion run
// prepares it before detection: the whole picture as the ROI, its centre,
// the working grey copy with a normalised white level and the runs near the
// centre scanned. The frame owns its library and the output it makes.
#include "DistortInput.h"
#include "StatusCodes.h"
#include "distortion/DistortState.h"
#include "distortion/QDistortLib.h"

#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>

#include <memory>

struct DistortFrame
{
    DistortInput in;
    std::unique_ptr<QDistortLib> lib;

    DistortFrame(const cv::Mat& gray, int picType)
    {
        in.picType = picType;
        lib.reset(new QDistortLib(&in));
        resetDistortState();
        g_roiTopLeft = cvPoint(0, 0);
        g_roiBottomRight = cvPoint(gray.cols - 1, gray.rows - 1);
        g_nImgWidth = gray.cols;
        g_nImgHeight = gray.rows;
        lib->m_nCenterX = gray.cols / 2;
        lib->m_nCenterY = gray.rows / 2;
        lib->m_pimgGrayt = cvCreateImage(cvSize(gray.cols, gray.rows), IPL_DEPTH_8U, 1);
        cv::Mat dst = cv::cvarrToMat(lib->m_pimgGrayt);
        gray.copyTo(dst);
        lib->normalizeWhiteLevel(lib->m_pimgGrayt);
        lib->whitenOutsideRoi(g_roiTopLeft, g_roiBottomRight, lib->m_pimgGrayt);
        lib->scanRunsNearCenter(lib->m_pimgGrayt);
    }
    ~DistortFrame() { delete lib->getOutput(); }
    DistortFrame(const DistortFrame&) = delete;
    DistortFrame& operator=(const DistortFrame&) = delete;
};
