#pragma once
// Inner corners of a chessboard in a grey picture, each with its row and
// column on the board. Corners are saddle points of the smoothed picture
// (on a reduced copy of a large picture) whose ring of grey values shows four
// alternating quadrants, point-symmetric. The board is grown from a seed
// corner, one neighbour at a time: a neighbour must lie where the steps of
// the corners already found predict it, and the squares beside the new edge
// must have the colours the board's alternation demands. Corners that do not
// belong to that one lattice (clutter, a second response at one corner) are
// never part of it. The largest lattice wins; its corners are refined to a
// small part of a pixel on the full picture.
#include <opencv2/core.hpp>
#include <vector>

class ChessboardLattice
{
public:
    struct Node
    {
        int i = 0;  // column index, growing to the right
        int j = 0;  // row index, growing downwards
        cv::Point2d pos;
    };

    // Corners of the largest chessboard in GRAY (8-bit, one channel), the
    // corner nearest REFERENCE at (0, 0). Empty when no board of at least
    // three by three inner corners is found. RESPONSE, when given, receives
    // the saddle response of the reduced picture.
    static std::vector<Node> find(const cv::Mat& gray, const cv::Point2d& reference, cv::Mat* response = nullptr);

private:
    // The search on a copy reduced by SCALE (a power of two).
    static std::vector<Node> findAtScale(const cv::Mat& gray, const cv::Point2d& reference, int scale,
                                         cv::Mat* response);
};
