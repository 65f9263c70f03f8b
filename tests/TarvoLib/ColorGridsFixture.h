#pragma once
// The reference colours of the 24-patch chart and the five colour grids a
// colour run reads and fills, as the colour page owns them.
#include "Color24Input.h"
#include "ScalarGrid.h"

#include <QString>

#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>
#include <vector>

namespace colorfixture {

// The 24 reference colours (B, G, R) of the standard chart, row by row.
inline std::vector<cv::Scalar> referenceColours()
{
    std::vector<cv::Scalar> v;
    for (int i = 0; i < 24; ++i) {
        const CvScalar& c = g_colorCheckerRef[0][i];
        v.emplace_back(c.val[0], c.val[1], c.val[2]);
    }
    return v;
}

// Source, destination, difference, destination Lab and difference Lab grids
// of ROWS x COLS; the source holds REF row by row, the others start at zero.
struct ColorGrids
{
    int rows, cols;
    CvScalar** s = nullptr;
    CvScalar** d = nullptr;
    CvScalar** dif = nullptr;
    CvScalar** dlab = nullptr;
    CvScalar** diflab = nullptr;
    ColorGrids(int r, int c, const std::vector<cv::Scalar>& ref) : rows(r), cols(c)
    {
        for (CvScalar*** g : {&s, &d, &dif, &dlab, &diflab})
            allocScalarGrid(g, r, c);
        for (int i = 0; i < r * c; ++i)
            s[i / c][i % c] = cvScalar(ref[i][0], ref[i][1], ref[i][2], 0);
    }
    ~ColorGrids()
    {
        for (CvScalar*** g : {&s, &d, &dif, &dlab, &diflab})
            freeScalarGrid(g, rows);
    }
    ColorGrids(const ColorGrids&) = delete;
    ColorGrids& operator=(const ColorGrids&) = delete;

    // A colour-chart input (kind 4) on the photograph PATH with COLORMETHOD
    // that reads and fills these grids, sized rows x cols.
    void prepareInput(Color24Input& in, const QString& path, int colorMethod)
    {
        in.m_method = METHOD_COLOR24;
        in.setImgPath(path);
        in.setColorMethod(colorMethod);
        in.setColorSrgb(s);
        in.setColorDrgb(d);
        in.setColorDifrgb(dif);
        in.setColorDlab(dlab);
        in.setColorDiflab(diflab);
        in.setSize(rows, cols, rows * cols);
    }
};

} // namespace colorfixture
