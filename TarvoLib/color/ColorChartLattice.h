#pragma once
// The rows x cols lattice of patch centres of a colour chart, fitted to the
// candidate patch boxes found in a photograph.
//
// Candidates of one chart are alike in size and orientation and sit one
// pitch apart along their own sides, so neighbouring candidates are linked
// and each linked group is laid out on integer lattice coordinates. A
// perspective map (homography) from lattice to photograph is fitted to each
// group with outliers rejected, every candidate that falls on a lattice
// point of that map joins it, and the rows x cols window holding the most
// candidates is the chart. Stray candidates (boxes, tiles and frames
// elsewhere in the scene) do not take part in the fit.
//
// After a successful fit, (row, col) address the chart with columns along
// its long side and rows turned a right angle clockwise from them on screen
// (a photograph is never mirrored); turn() gives the other of the two
// orientations. The caller decides between them.
#include <QString>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

class ColorChartLattice
{
public:
    ColorChartLattice(int rows, int cols);

    // Fits the lattice to BOXES (photograph pixels). False when no rows x
    // cols lattice is covered well enough by the candidates; why() says why.
    // Otherwise the lattice is the first of options(), the groups of
    // candidates that make a whole lattice, most candidates first.
    bool fit(const std::vector<cv::RotatedRect>& boxes);
    size_t options() const { return m_options.size(); }
    void useOption(size_t index);

    // Photograph position of the centre of patch (ROW, COL).
    cv::Point2d centre(int row, int col) const;
    // Index into the fitted boxes of the candidate of (ROW, COL), or -1
    // when that lattice position has no candidate of its own.
    int boxAt(int row, int col) const { return m_cell[static_cast<size_t>(row * m_cols + col)]; }
    // The chart turned by 180 degrees: (row, col) becomes
    // (rows - 1 - row, cols - 1 - col).
    void turn();
    // Lattice positions that have a candidate.
    int covered() const;
    const std::string& why() const { return m_why; }
    // The same reason in the operator's language.
    const QString& reason() const { return m_reason; }

private:
    struct Option
    {
        cv::Matx33d toImage;
        std::vector<int> cell;
    };
    int m_rows, m_cols;
    std::vector<Option> m_options;
    cv::Matx33d m_toImage;                // chart (col, row, 1) -> photograph
    std::vector<int> m_cell;              // box index per patch, row by row
    std::string m_why;
    QString m_reason;
};
