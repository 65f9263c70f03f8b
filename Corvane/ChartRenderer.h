#pragma once
#include "ChartLayout.h"
#include <opencv2/core.hpp>

// Paints a chart layout as an 8-bit B, G, R picture of a given width. Chart
// units map to pixels with `scale()` pixels per unit; the chart's extent
// covers the picture from its left/top pixel border to its right/bottom one.
class ChartRenderer
{
public:
    ChartRenderer(const ChartLayout& layout, int widthPx);

    const ChartLayout& layout() const { return m_layout; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    double scale() const { return m_scale; }

    // Pixel position (pixel centres at integer coordinates) of a chart point.
    cv::Point2d toPixel(const cv::Point2d& unitPt) const;

    cv::Mat render() const;

private:
    ChartLayout m_layout;
    int m_width = 0, m_height = 0;
    double m_scale = 1.0;
};
