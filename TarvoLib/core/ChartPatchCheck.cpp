/*
 * Accepts a patch rectangle only if it is non-empty and wholly inside the image, and logs a
 * refusal.
 */
#include "ChartPatchCheck.h"

#include "LogBoth.h"
#include "Logger.h"

#include <QString>

bool chartPatchInside(const cv::Mat& img, const cv::Rect& r, const char* analysis, const char* what)
{
    // Subtracting the size avoids an overflow of x + width: with 100 columns and width 20, x may
    // reach 80.
    if (r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x <= img.cols - r.width
        && r.y <= img.rows - r.height)
        return true;
    logBoth(LOG_ERROR, QString::asprintf("%s: %s (%d, %d, %d x %d) is not inside the image (%d x %d)", analysis, what,
                                          r.x, r.y, r.width, r.height, img.cols, img.rows));
    return false;
}
