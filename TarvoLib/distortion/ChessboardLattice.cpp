#include "ChessboardLattice.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <opencv2/imgproc.hpp>
#include <utility>

namespace {

// The search runs on a copy reduced by powers of two to at most this size
// first; a picture whose board is not found there is searched again at
// twice the resolution, down to the full picture.
const double kMaxWorkPixels = 1.1e6;
// Smoothing of the saddle response, in pixels of the reduced copy.
const double kSmoothSigma = 1.5;
// Ring of grey values round a candidate: radius and samples.
const float kRingRadius = 4.5f;
const int kRingSamples = 32;
// Least grey difference between light and dark squares (the picture is
// normalised to a white level of 255).
const float kMinContrast = 30.0f;
// A neighbour lies within this share of a step from its predicted place.
const double kPredictReach = 0.3;
// Candidates kept, strongest first, and seeds tried.
const size_t kMaxCandidates = 40000;
const size_t kMaxSeeds = 40;
const double kPi = 3.14159265358979323846;

struct Candidate
{
    cv::Point2f p;
    float strength = 0.0f;
    float e1 = 0.0f, e2 = 0.0f;  // directions of the two edges through it (radians)
};

float sampleAt(const cv::Mat& img, float x, float y)
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    if (x0 < 0 || y0 < 0 || x0 + 1 >= img.cols || y0 + 1 >= img.rows)
        return std::nanf("");
    const float fx = x - x0, fy = y - y0;
    const float* r0 = img.ptr<float>(y0);
    const float* r1 = img.ptr<float>(y0 + 1);
    return (1 - fy) * ((1 - fx) * r0[x0] + fx * r0[x0 + 1]) + fy * ((1 - fx) * r1[x0] + fx * r1[x0 + 1]);
}

// Ring test of an X corner: four alternating arcs of 45 to 135 degrees,
// point-symmetric, with enough contrast. Gives the two edge directions.
bool xCorner(const cv::Mat& img, const cv::Point2f& p, Candidate* c)
{
    float v[kRingSamples];
    float lo = 1e9f, hi = -1e9f, mean = 0.0f;
    for (int k = 0; k < kRingSamples; ++k) {
        const double a = 2.0 * kPi * k / kRingSamples;
        v[k] = sampleAt(img, p.x + kRingRadius * float(std::cos(a)), p.y + kRingRadius * float(std::sin(a)));
        if (std::isnan(v[k]))
            return false;
        lo = std::min(lo, v[k]);
        hi = std::max(hi, v[k]);
        mean += v[k];
    }
    mean /= kRingSamples;
    if (hi - lo < kMinContrast)
        return false;
    const int half = kRingSamples / 2;
    float asym = 0.0f;
    for (int k = 0; k < half; ++k)
        asym += std::fabs(v[k] - v[k + half]);
    if (asym / half > 0.25f * (hi - lo))
        return false;
    double cross[4];
    int n = 0;
    for (int k = 0; k < kRingSamples; ++k) {
        const float a = v[k], b = v[(k + 1) % kRingSamples];
        if ((a > mean) != (b > mean)) {
            if (n == 4)
                return false;
            cross[n++] = k + (mean - a) / (b - a);
        }
    }
    if (n != 4)
        return false;
    for (int k = 0; k < 4; ++k) {
        const double arc = std::fmod(cross[(k + 1) % 4] - cross[k] + kRingSamples, double(kRingSamples));
        if (arc < kRingSamples / 8.0 || arc > 3.0 * kRingSamples / 8.0)
            return false;
    }
    auto edge = [&](double t0, double t1) {
        const double a0 = 2.0 * kPi * t0 / kRingSamples, a1 = 2.0 * kPi * t1 / kRingSamples + kPi;
        return float(std::atan2(std::sin(a0) + std::sin(a1), std::cos(a0) + std::cos(a1)));
    };
    c->p = p;
    c->e1 = edge(cross[0], cross[2]);
    c->e2 = edge(cross[1], cross[3]);
    return true;
}

// Saddle strength: minus the determinant of the Hessian of the smoothed picture.
cv::Mat saddleResponse(const cv::Mat& smooth)
{
    cv::Mat ixx, iyy, ixy;
    cv::Sobel(smooth, ixx, CV_32F, 2, 0, 3);
    cv::Sobel(smooth, iyy, CV_32F, 0, 2, 3);
    cv::Sobel(smooth, ixy, CV_32F, 1, 1, 3);
    cv::Mat response = ixy.mul(ixy) - ixx.mul(iyy);
    return response;
}

std::vector<Candidate> findCandidates(const cv::Mat& work, const cv::Mat& response)
{
    cv::Mat peaks;
    cv::dilate(response, peaks, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5)));
    double maxR = 0.0;
    cv::minMaxLoc(response, nullptr, &maxR);
    const float floor = float(std::max(1e-3 * maxR, 1.0));
    std::vector<std::pair<float, cv::Point> > peakList;
    for (int y = 2; y < response.rows - 2; ++y) {
        const float* r = response.ptr<float>(y);
        const float* d = peaks.ptr<float>(y);
        for (int x = 2; x < response.cols - 2; ++x)
            if (r[x] > floor && r[x] >= d[x])
                peakList.emplace_back(r[x], cv::Point(x, y));
    }
    std::sort(peakList.begin(), peakList.end(),
              [](const std::pair<float, cv::Point>& a, const std::pair<float, cv::Point>& b) { return a.first > b.first; });
    if (peakList.size() > kMaxCandidates)
        peakList.resize(kMaxCandidates);
    std::vector<Candidate> out;
    for (const auto& pk : peakList) {
        // Sub-pixel peak from a parabola through the neighbours.
        const int x = pk.second.x, y = pk.second.y;
        const float* r = response.ptr<float>(y);
        const float dxd = r[x - 1] - 2 * r[x] + r[x + 1];
        const float dyd = response.at<float>(y - 1, x) - 2 * r[x] + response.at<float>(y + 1, x);
        float px = float(x), py = float(y);
        if (dxd < 0.0f)
            px += std::max(-0.5f, std::min(0.5f, 0.5f * (r[x - 1] - r[x + 1]) / dxd));
        if (dyd < 0.0f)
            py += std::max(-0.5f, std::min(0.5f, 0.5f * (response.at<float>(y - 1, x) - response.at<float>(y + 1, x)) / dyd));
        Candidate c;
        if (xCorner(work, cv::Point2f(px, py), &c)) {
            c.strength = pk.first;
            out.push_back(c);
        }
    }
    return out;
}

// Buckets of candidates for the nearest-candidate search.
class CandidateIndex
{
public:
    CandidateIndex(const std::vector<Candidate>& c, cv::Size size, int cell)
        : m_c(c), m_cell(cell), m_cols(size.width / cell + 1), m_rows(size.height / cell + 1), m_buckets(size_t(m_cols * m_rows))
    {
        for (size_t k = 0; k < c.size(); ++k)
            m_buckets[size_t(bucket(c[k].p))].push_back(int(k));
    }
    // Nearest candidate to P within RADIUS that ACCEPT admits; -1 when none.
    template <class F>
    int nearest(const cv::Point2f& p, double radius, const F& accept) const
    {
        const int bx0 = std::max(0, int((p.x - radius) / m_cell)), bx1 = std::min(m_cols - 1, int((p.x + radius) / m_cell));
        const int by0 = std::max(0, int((p.y - radius) / m_cell)), by1 = std::min(m_rows - 1, int((p.y + radius) / m_cell));
        int best = -1;
        double bestD = radius * radius;
        for (int by = by0; by <= by1; ++by) {
            for (int bx = bx0; bx <= bx1; ++bx) {
                for (int k : m_buckets[size_t(by * m_cols + bx)]) {
                    const cv::Point2f d = m_c[size_t(k)].p - p;
                    const double d2 = double(d.x) * d.x + double(d.y) * d.y;
                    if (d2 <= bestD && accept(k)) {
                        bestD = d2;
                        best = k;
                    }
                }
            }
        }
        return best;
    }

private:
    int bucket(const cv::Point2f& p) const
    {
        const int bx = std::max(0, std::min(m_cols - 1, int(p.x / m_cell)));
        const int by = std::max(0, std::min(m_rows - 1, int(p.y / m_cell)));
        return by * m_cols + bx;
    }
    const std::vector<Candidate>& m_c;
    int m_cell, m_cols, m_rows;
    std::vector<std::vector<int> > m_buckets;
};

cv::Point2f unit(const cv::Point2f& v)
{
    const float n = std::hypot(v.x, v.y);
    return n > 0.0f ? v * (1.0f / n) : v;
}

using Key = std::pair<int, int>;  // (i, j)

struct Lattice
{
    std::map<Key, int> nodes;  // (i, j) -> candidate
    cv::Point2f u, v;          // steps of the seed along i and j
};

// Grows the board from candidate SEED; empty when the seed has no board
// round it.
Lattice grow(const cv::Mat& work, const std::vector<Candidate>& cands, const CandidateIndex& index, int seed,
             std::vector<int>& owner, int stamp)
{
    Lattice lat;
    const Candidate& s = cands[size_t(seed)];
    const double reach = 0.25 * std::min(work.cols, work.rows);
    // Nearest candidate along each edge direction of the seed.
    auto along = [&](float angle) -> int {
        const cv::Point2f dir(std::cos(angle), std::sin(angle));
        return index.nearest(s.p, reach, [&](int k) {
            const cv::Point2f d = cands[size_t(k)].p - s.p;
            const float len = std::hypot(d.x, d.y);
            return k != seed && len > 4.0f && (d.x * dir.x + d.y * dir.y) > 0.966f * len;  // within 15 degrees
        });
    };
    auto stepAlong = [&](float angle, cv::Point2f* step) {
        const int a = along(angle), b = along(angle + float(kPi));
        if (a < 0 && b < 0)
            return false;
        const cv::Point2f da = a >= 0 ? cands[size_t(a)].p - s.p : cv::Point2f();
        const cv::Point2f db = b >= 0 ? s.p - cands[size_t(b)].p : cv::Point2f();
        if (a >= 0 && b >= 0) {
            const float la = std::hypot(da.x, da.y), lb = std::hypot(db.x, db.y);
            *step = la <= lb ? da : db;
        } else {
            *step = a >= 0 ? da : db;
        }
        return true;
    };
    cv::Point2f u, v;
    if (!stepAlong(s.e1, &u) || !stepAlong(s.e2, &v))
        return lat;
    const float lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
    if (lu < 6.0f || lv < 6.0f || lu > 2.0f * lv || lv > 2.0f * lu)
        return lat;
    if (std::fabs(unit(u).dot(unit(v))) > 0.7f)
        return lat;
    lat.u = u;
    lat.v = v;

    const cv::Point2f du = unit(u), dv = unit(v);
    const float probe = 0.25f * std::min(lu, lv);
    auto grey = [&](const cv::Point2f& p) { return sampleAt(work, p.x, p.y); };
    // Colour sign of the square (i, j) relative to (i, j - 1), from the
    // quadrants of the corner at P.
    auto quadrantSign = [&](const cv::Point2f& p) {
        const float a = grey(p + unit(du + dv) * probe), b = grey(p + unit(du - dv) * probe);
        if (std::isnan(a) || std::isnan(b) || std::fabs(a - b) < 0.5f * kMinContrast)
            return 0;
        return a > b ? 1 : -1;
    };
    const int seedSign = quadrantSign(s.p);
    if (seedSign == 0)
        return lat;
    auto colour = [&](int i, int j) { return ((i + j) & 1) ? -seedSign : seedSign; };

    lat.nodes[Key(0, 0)] = seed;
    owner[size_t(seed)] = stamp;
    std::vector<Key> queue{Key(0, 0)};
    auto posOf = [&](const Key& k) -> const cv::Point2f& { return cands[size_t(lat.nodes.at(k))].p; };
    auto has = [&](int i, int j) { return lat.nodes.count(Key(i, j)) != 0; };
    for (size_t q = 0; q < queue.size(); ++q) {
        const int i = queue[q].first, j = queue[q].second;
        const cv::Point2f p = posOf(queue[q]);
        static const int kDir[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : kDir) {
            const int ni = i + d[0], nj = j + d[1];
            if (has(ni, nj))
                continue;
            // Step from the corner behind, from a parallel neighbour pair, or
            // the seed's own.
            cv::Point2f step = d[0] ? u * float(d[0]) : v * float(d[1]);
            if (has(i - d[0], j - d[1]))
                step = p - posOf(Key(i - d[0], j - d[1]));
            else if (has(i + d[1], j + d[0]) && has(ni + d[1], nj + d[0]))
                step = posOf(Key(ni + d[1], nj + d[0])) - posOf(Key(i + d[1], j + d[0]));
            else if (has(i - d[1], j - d[0]) && has(ni - d[1], nj - d[0]))
                step = posOf(Key(ni - d[1], nj - d[0])) - posOf(Key(i - d[1], j - d[0]));
            const float len = std::hypot(step.x, step.y);
            const int k = index.nearest(p + step, kPredictReach * len, [&](int c) { return owner[size_t(c)] != stamp; });
            if (k < 0)
                continue;
            const cv::Point2f np = cands[size_t(k)].p;
            // The new corner's quadrants and the squares on both sides of
            // the new edge must follow the board's alternation.
            if (quadrantSign(np) != colour(ni, nj))
                continue;
            const cv::Point2f mid = (p + np) * 0.5f;
            const cv::Point2f across = d[0] ? dv : du;
            const float a = grey(mid + across * probe), b = grey(mid - across * probe);
            if (std::isnan(a) || std::isnan(b) || std::fabs(a - b) < 0.5f * kMinContrast)
                continue;
            const int expected = (d[0] > 0 || d[1] > 0) ? colour(i, j) : -colour(i, j);
            if ((a > b ? 1 : -1) != expected)
                continue;
            lat.nodes[Key(ni, nj)] = k;
            owner[size_t(k)] = stamp;
            queue.emplace_back(ni, nj);
        }
    }
    return lat;
}

} // namespace

std::vector<ChessboardLattice::Node> ChessboardLattice::find(const cv::Mat& gray, const cv::Point2d& reference,
                                                             cv::Mat* response)
{
    if (gray.empty() || gray.type() != CV_8UC1 || gray.cols < 16 || gray.rows < 16)
        return std::vector<Node>();
    int scale = 1;
    while (double(gray.cols) * gray.rows / (double(scale) * scale) > kMaxWorkPixels)
        scale *= 2;
    for (;; scale /= 2) {
        std::vector<Node> nodes = findAtScale(gray, reference, scale, response);
        if (!nodes.empty() || scale == 1)
            return nodes;
    }
}

std::vector<ChessboardLattice::Node> ChessboardLattice::findAtScale(const cv::Mat& gray, const cv::Point2d& reference,
                                                                    int scale, cv::Mat* response)
{
    std::vector<Node> result;
    cv::Mat work;
    if (scale > 1)
        cv::resize(gray, work, cv::Size(gray.cols / scale, gray.rows / scale), 0, 0, cv::INTER_AREA);
    else
        work = gray;
    cv::Mat workF, smooth;
    work.convertTo(workF, CV_32F);
    cv::GaussianBlur(workF, smooth, cv::Size(0, 0), kSmoothSigma);
    const cv::Mat saddle = saddleResponse(smooth);
    if (response)
        *response = saddle;

    const std::vector<Candidate> cands = findCandidates(smooth, saddle);
    if (cands.size() < 9)
        return result;
    const CandidateIndex index(cands, workF.size(), 16);

    // Seeds: the candidates nearest the reference point first.
    const cv::Point2f ref(float((reference.x + 0.5) / scale - 0.5), float((reference.y + 0.5) / scale - 0.5));
    std::vector<int> order(cands.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = int(k);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const cv::Point2f da = cands[size_t(a)].p - ref, db = cands[size_t(b)].p - ref;
        return da.dot(da) < db.dot(db);
    });
    std::vector<int> owner(cands.size(), -1), used(cands.size(), 0);
    Lattice best;
    size_t tried = 0;
    for (int seed : order) {
        if (tried >= kMaxSeeds || best.nodes.size() * 2 > cands.size())
            break;
        if (used[size_t(seed)])
            continue;
        ++tried;
        Lattice lat = grow(smooth, cands, index, seed, owner, int(tried));
        for (const auto& n : lat.nodes)
            used[size_t(n.second)] = 1;
        if (lat.nodes.size() > best.nodes.size())
            best = lat;
    }
    // At least three by three corners.
    int iMin = 0, iMax = 0, jMin = 0, jMax = 0;
    for (const auto& n : best.nodes) {
        iMin = std::min(iMin, n.first.first);
        iMax = std::max(iMax, n.first.first);
        jMin = std::min(jMin, n.first.second);
        jMax = std::max(jMax, n.first.second);
    }
    if (best.nodes.size() < 9 || iMax - iMin < 2 || jMax - jMin < 2)
        return result;

    // Index axes: i along the more horizontal step, to the right; j down.
    const bool swapAxes = std::fabs(best.u.x) < std::fabs(best.v.x);
    const cv::Point2f iStep = swapAxes ? best.v : best.u, jStep = swapAxes ? best.u : best.v;
    const int iSign = iStep.x < 0 ? -1 : 1, jSign = jStep.y < 0 ? -1 : 1;

    // Full-picture positions, refined on the full picture.
    std::vector<cv::Point2f> pts;
    std::vector<Key> keys;
    for (const auto& n : best.nodes) {
        const cv::Point2f p = cands[size_t(n.second)].p;
        pts.emplace_back((p.x + 0.5f) * scale - 0.5f, (p.y + 0.5f) * scale - 0.5f);
        const int a = swapAxes ? n.first.second : n.first.first, b = swapAxes ? n.first.first : n.first.second;
        keys.emplace_back(iSign * a, jSign * b);
    }
    const float stepLen = float(scale) * std::min(std::hypot(best.u.x, best.u.y), std::hypot(best.v.x, best.v.y));
    const int win = std::max(2, std::min(15, int(0.3f * stepLen)));
    const std::vector<cv::Point2f> rough = pts;
    cv::cornerSubPix(gray, pts, cv::Size(win, win), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 40, 0.01));

    // The corner nearest the reference point becomes (0, 0).
    size_t centre = 0;
    double bestD = -1.0;
    for (size_t k = 0; k < pts.size(); ++k) {
        const double d = std::hypot(pts[k].x - reference.x, pts[k].y - reference.y);
        if (bestD < 0.0 || d < bestD) {
            bestD = d;
            centre = k;
        }
    }
    const Key origin = keys[centre];
    for (size_t k = 0; k < pts.size(); ++k) {
        // A corner whose refinement window leaves the picture, or whose
        // refinement wandered off the saddle point (a square cut by the
        // picture's edge, a blemish), is not placed reliably: left out.
        const cv::Point2f r = rough[k];
        if (r.x < win + 1 || r.y < win + 1 || r.x > gray.cols - win - 2 || r.y > gray.rows - win - 2)
            continue;
        const cv::Point2f moved = pts[k] - rough[k];
        if (std::hypot(moved.x, moved.y) > 1.0f + 0.75f * scale)
            continue;
        const cv::Point2f p = pts[k];
        Node n;
        n.i = keys[k].first - origin.first;
        n.j = keys[k].second - origin.second;
        n.pos = cv::Point2d(p.x, p.y);
        result.push_back(n);
    }
    std::sort(result.begin(), result.end(), [](const Node& a, const Node& b) { return a.j != b.j ? a.j < b.j : a.i < b.i; });
    return result;
}
