/*
 * Base for chart locators: loads a photograph once, splits a reduced copy into dark blobs, and
 * offers the searches that turn blobs and grey levels into chart positions. loadImage fills
 * m_gray, m_work, m_workScale and m_blobs, which the other searches read, so findMarkers, which
 * calls it, has to run first. Blobs live in work-image pixels; toFull and toWork convert, and the
 * results handed out are in full-image pixels. A locator usually calls fitToMarkers, then
 * locateSquare, mapRect or traceLine with the fitted model. Failures travel as negative codes,
 * with the reason stored by refuse.
 */
#include "StudyBase.h"
#include "ChartLayout.h"
#include "ChartModel.h"
#include "ImgCvt.h"
#include <QFileInfo>
#include <QImageReader>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <cmath>

namespace {
// Used to turn areas into radii and to compare a blob with its ellipse.
const double kPi = 3.14159265358979323846;
const int kWorkSide = 1600;

// Orders four items top-left, top-right, bottom-right, bottom-left by the
// position POS gives of each.
template <class T, class Pos>
void orderQuad(T p[4], Pos pos)
{
    cv::Point2d c(0, 0);
    for (int i = 0; i < 4; ++i)
        c += pos(p[i]) * 0.25;
    // Since y points down, rising angles about the mean run clockwise on screen, which gives the
    // right cyclic order but not yet the right start.
    std::sort(p, p + 4, [&](const T& a, const T& b) {
        const cv::Point2d pa = pos(a), pb = pos(b);
        return std::atan2(pa.y - c.y, pa.x - c.x) < std::atan2(pb.y - c.y, pb.x - c.x);
    });
    // The corner with the smallest x + y becomes top-left. For (10, 10), (90, 12), (88, 80) and
    // (12, 78) the sums are 20, 102, 168 and 90, so the first one leads.
    int first = 0;
    for (int i = 1; i < 4; ++i)
        if (pos(p[i]).x + pos(p[i]).y < pos(p[first]).x + pos(p[first]).y)
            first = i;
    std::rotate(p, p + first, p + 4);
}

void orderQuad(cv::Point2d p[4])
{
    orderQuad(p, [](const cv::Point2d& q) { return q; });
}

// Positive when b turns clockwise from a on screen, because y points down.
double cross(const cv::Point2d& a, const cv::Point2d& b) { return a.x * b.y - a.y * b.x; }

// The grey copy of a decoded photograph; empty when the image is too large
// or cannot be converted.
cv::Mat greyOf(const QImage& photo)
{
    // The side limit is tested first, so an oversized photograph is not converted. Every failure
    // here becomes an empty matrix, which loadImage reports as ErrImage.
    if (photo.width() > StudyBase::kMaxImageSide || photo.height() > StudyBase::kMaxImageSide)
        return cv::Mat();
    try {
        return ImgCvt::QImageToGray(photo);
    } catch (const cv::Exception&) {
        return cv::Mat();
    }
}
} // namespace

StudyBase::StudyBase(QString imgPath, QObject* parent)
    : QObject(parent), m_imgPath(imgPath)
{
}

StudyBase::~StudyBase() = default;

void StudyBase::usePhotograph(const QImage& photo)
{
    // Has an effect only before the first loadImage, whose outcome is kept from then on.
    if (!m_loaded)
        m_photo = photo;
}

// Runs its work once and afterwards returns the stored status, a failure included, so a repeated
// call neither retries nor appends the blobs twice.
int StudyBase::loadImage()
{
    if (m_loaded)
        return m_loadStatus;
    m_loaded = true;
    // The failure status is set in advance so that each early return below reports it.
    m_loadStatus = ErrImage;
    if (!m_photo.isNull()) {
        m_gray = greyOf(m_photo);
        // Drops this object's hold on the decoded photograph, as only the grey copy is needed from
        // here on.
        m_photo = QImage();
    } else {
        const QFileInfo fi(m_imgPath);
        if (m_imgPath.isEmpty() || !fi.isFile())
            return m_loadStatus;
        // Dimensions are checked before the pixels are decoded.
        QImageReader reader(m_imgPath);
        // The size can be invalid when the format does not tell it in advance; the limits are
        // therefore tested again after decoding.
        const QSize sz = reader.size();
        if (sz.isValid() && (sz.width() > kMaxImageSide || sz.height() > kMaxImageSide))
            return m_loadStatus;
        try {
            m_gray = cv::imread(fi.absoluteFilePath().toStdString(), cv::IMREAD_GRAYSCALE);
        } catch (const cv::Exception&) {
            m_gray.release();
        }
    }
    if (m_gray.empty() || m_gray.cols < 64 || m_gray.rows < 64 || m_gray.cols > kMaxImageSide || m_gray.rows > kMaxImageSide)
        return m_loadStatus;

    const int side = std::max(m_gray.cols, m_gray.rows);
    // Keeps the longer side of the work image at 1600 or less: 4000 x 3000 gives scale 2.5 and a
    // work image of 1600 x 1200. Smaller photographs are not enlarged, and m_work then shares its
    // pixels with m_gray.
    m_workScale = side > kWorkSide ? double(side) / kWorkSide : 1.0;
    if (m_workScale > 1.0)
        cv::resize(m_gray, m_work, cv::Size(int(std::lround(m_gray.cols / m_workScale)), int(std::lround(m_gray.rows / m_workScale))),
                   0, 0, cv::INTER_AREA);
    else
        m_work = m_gray;
    // Rounding the size changes the scale slightly, so it is taken again from the real widths. For
    // 3000 x 4001 the planned 2.500625 becomes 3000 / 1200 = 2.5.
    m_workScale = double(m_gray.cols) / m_work.cols;

    // Dark features: clearly darker than the light field around them. The
    // field's brightness is taken as the local maximum of a reduced copy
    // (wider than any dark chart feature), so uneven lighting does not matter.
    cv::Mat f, small, light, lightFull;
    m_work.convertTo(f, CV_32F);
    const int red = 4;
    cv::resize(f, small, cv::Size(std::max(1, f.cols / red), std::max(1, f.rows / red)), 0, 0, cv::INTER_AREA);
    // The window is a fifth of the shorter reduced side, made odd so that it has a centre. A 1600
    // x 1200 work image reduces to 400 x 300 and gets 61, about 244 work pixels.
    const int k = std::max(9, std::min(small.cols, small.rows) / 5) | 1;
    cv::dilate(small, light, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(k, k)));
    // Smooths the steps that the square maximum filter leaves.
    cv::blur(light, light, cv::Size(k, k));
    cv::resize(light, lightFull, f.size(), 0, 0, cv::INTER_LINEAR);
    cv::Mat smooth;
    cv::GaussianBlur(f, smooth, cv::Size(0, 0), 0.7);
    // Dark means below three quarters of the local field: under 150 where the field is 200.
    m_dark = smooth < lightFull * 0.75;

    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    // RETR_CCOMP gives two levels, outer borders and the holes in them. The hierarchy entries are
    // next, previous, first child and parent.
    cv::findContours(m_dark, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_NONE);
    for (size_t i = 0; i < contours.size(); ++i) {
        // A contour with a parent is a hole and is counted below with the blob that encloses it.
        if (hierarchy[i][3] >= 0)
            continue;
        // Moments of the outer contour cover the holes too, so area and centroid are those of the
        // filled shape.
        const cv::Moments mo = cv::moments(contours[i]);
        if (mo.m00 < 6)
            continue;
        Blob b;
        b.contour = contours[i];
        b.area = mo.m00;
        b.centroid = cv::Point2d(mo.m10 / mo.m00, mo.m01 / mo.m00);
        // Walks the list of holes, counting each but remembering the area and centroid of the
        // largest.
        for (int c = hierarchy[i][2]; c >= 0; c = hierarchy[c][0]) {
            const cv::Moments hm = cv::moments(contours[c]);
            ++b.holes;
            if (hm.m00 > b.holeArea && hm.m00 > 0) {
                b.holeArea = hm.m00;
                b.holeCentroid = cv::Point2d(hm.m10 / hm.m00, hm.m01 / hm.m00);
            }
        }
        m_blobs.push_back(std::move(b));
    }
    m_loadStatus = LocateOk;
    return m_loadStatus;
}

// Pixel centres lie at whole numbers, so the half pixel is added before scaling and taken off
// after. At scale 2.5 work pixel 0 spans the first 2.5 full pixels, and its centre maps to 0.75,
// not 0.
cv::Point2d StudyBase::toFull(const cv::Point2d& w) const
{
    return (w + cv::Point2d(0.5, 0.5)) * m_workScale - cv::Point2d(0.5, 0.5);
}

cv::Point2d StudyBase::toWork(const cv::Point2d& f) const
{
    return (f + cv::Point2d(0.5, 0.5)) * (1.0 / m_workScale) - cv::Point2d(0.5, 0.5);
}

// A blob at the border may be cut off, which would shift its centroid and area. Works in
// work-image pixels, unlike insideImage.
bool StudyBase::touchesBorder(const Blob& b) const
{
    const cv::Rect br = cv::boundingRect(b.contour);
    return br.x <= 0 || br.y <= 0 || br.x + br.width >= m_work.cols || br.y + br.height >= m_work.rows;
}

// Tests against the full-size image and also turns away empty rectangles.
bool StudyBase::insideImage(const cv::Rect& r) const
{
    return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= m_gray.cols && r.y + r.height <= m_gray.rows;
}

// Returns -1 outside the image, which cannot be mistaken for a grey level. The limit leaves room
// for the right and lower neighbours: with 100 columns x may reach 98.999, and x0 + 1 is then 99.
double StudyBase::bilinear(double x, double y) const
{
    if (x < 0 || y < 0 || x > m_gray.cols - 1.001 || y > m_gray.rows - 1.001)
        return -1;
    const int x0 = int(x), y0 = int(y);
    const double fx = x - x0, fy = y - y0;
    const uchar* r0 = m_gray.ptr<uchar>(y0);
    const uchar* r1 = m_gray.ptr<uchar>(y0 + 1);
    return (r0[x0] * (1 - fx) + r0[x0 + 1] * fx) * (1 - fy) + (r1[x0] * (1 - fx) + r1[x0 + 1] * fx) * fy;
}

bool StudyBase::refineMarker(Marker& m) const
{
    // Darkness-weighted centroid of the ring at full resolution: the ring is
    // symmetric about its centre, so blur and noise do not move it.
    for (int pass = 0; pass < 3; ++pass) {
        // The extra 30 percent brings some of the light field into the window, which the light
        // level below depends on.
        const double R = m.radius * 1.3;
        cv::Rect roi(int(std::floor(m.centre.x - R)), int(std::floor(m.centre.y - R)), int(std::ceil(2 * R)) + 2,
                     int(std::ceil(2 * R)) + 2);
        if (!insideImage(roi))
            return false;
        cv::Mat patch = m_gray(roi);
        std::vector<uchar> vals(patch.begin<uchar>(), patch.end<uchar>());
        std::sort(vals.begin(), vals.end());
        // The 5th and 95th percentiles stand for dark and light, so a few extreme pixels do not
        // set the scale.
        const double dark = vals[vals.size() / 20], light = vals[vals.size() * 19 / 20];
        if (light - dark < 20)
            return false;
        double sw = 0, sx = 0, sy = 0;
        for (int y = 0; y < patch.rows; ++y) {
            const uchar* p = patch.ptr<uchar>(y);
            const double py = roi.y + y;
            for (int x = 0; x < patch.cols; ++x) {
                const double px = roi.x + x;
                // A round window treats all directions alike; the corners of the square would add
                // pixels on the diagonals only.
                if ((px - m.centre.x) * (px - m.centre.x) + (py - m.centre.y) * (py - m.centre.y) > R * R)
                    continue;
                // Blurred edge pixels count in part: with light 200 and dark 40, a pixel of 120
                // weighs 0.5.
                const double w = std::min(1.0, std::max(0.0, (light - p[x]) / (light - dark)));
                sw += w;
                sx += w * px;
                sy += w * py;
            }
        }
        if (sw <= 0)
            return false;
        m.centre = cv::Point2d(sx / sw, sy / sw);
    }
    return true;
}

// Returns the code it is given, so a caller can store the reason and leave in one statement.
int StudyBase::refuse(int code, const QString& why)
{
    m_why = why;
    return code;
}

// Pairs the markers with the layout by position, so layout.markers must run top-left, top-right,
// bottom-right, bottom-left, the order findMarkers delivers. On success the model and both point
// lists are ready for more points to be added.
int StudyBase::fitToMarkers(const ChartLayout& layout, std::vector<Marker>& four, ChartModel& model,
                            std::vector<cv::Point2d>& chartPts, std::vector<cv::Point2d>& imgPts)
{
    const int st = findMarkers(four);
    if (st < 0)
        return st;
    model = ChartModel(imageSize());
    chartPts.assign(layout.markers.begin(), layout.markers.end());
    imgPts.clear();
    for (const Marker& m : four)
        imgPts.push_back(m.centre);
    if (imgPts.size() != 4 || chartPts.size() != 4)
        return refuse(ErrChartNotFound, tr("The four circle markers do not match the chart."));

    // The marker quadrangle must have the chart's proportions, and the
    // markers the chart's size relative to it.
    const double top = cv::norm(imgPts[1] - imgPts[0]), bottom = cv::norm(imgPts[2] - imgPts[3]);
    const double left = cv::norm(imgPts[3] - imgPts[0]), right = cv::norm(imgPts[2] - imgPts[1]);
    // Mean width over mean height; the two halvings cancel.
    const double aspect = (top + bottom) / (left + right);
    const double want = (layout.markers[1].x - layout.markers[0].x) / (layout.markers[3].y - layout.markers[0].y);
    // The limits are reciprocal, so too wide and too narrow are treated alike. A chart of 1.5 to 1
    // passes from 1.2 to 1.875.
    if (aspect < want * 0.8 || aspect > want * 1.25)
        return refuse(ErrChartNotFound, tr("The four circle markers found do not stand in the chart's proportions."));
    double meanR = 0;
    for (const Marker& m : four)
        meanR += m.radius / 4;
    // Pixels per chart unit, taken from the mean of the top and bottom sides.
    const double unitPx = (top + bottom) / 2 / (layout.markers[1].x - layout.markers[0].x);
    if (meanR < 0.6 * layout.markerRadius * unitPx || meanR > 1.5 * layout.markerRadius * unitPx)
        return refuse(ErrChartNotFound, tr("The circle markers found are not of the chart's size for their distance."));
    if (!model.fit(chartPts, imgPts, false))
        return refuse(ErrChartNotFound, tr("The chart cannot be placed on the four circle markers."));
    return LocateOk;
}

int StudyBase::findMarkers(std::vector<Marker>& four)
{
    four.clear();
    // Clears the reason of an earlier attempt, which would otherwise survive a success.
    m_why.clear();
    const int st = loadImage();
    if (st < 0)
        return refuse(st, tr("The photograph cannot be read, or it is smaller than 64 x 64 or larger than "
                             "%1 x %1 pixels.").arg(kMaxImageSide));

    // A marker candidate with its shape error; a lower score is a rounder ring.
    struct Cand { Marker m; double score; };
    std::vector<Cand> cands;
    for (const Blob& b : m_blobs) {
        // fitEllipse needs at least 5 points, which the contour limit guarantees.
        if (b.holes < 1 || b.area < 12 || b.contour.size() < 8)
            continue;
        if (touchesBorder(b))
            continue;
        // The hole's share of the filled area. A hole of half the outer radius gives 0.25; the
        // limits correspond to radius ratios of about 0.24 to 0.67.
        const double ratio = b.holeArea / b.area;
        if (ratio < 0.06 || ratio > 0.45)
            continue;
        const cv::RotatedRect el = cv::fitEllipse(b.contour);
        const double a = el.size.width / 2, c = el.size.height / 2;
        if (a <= 0 || c <= 0)
            continue;
        const double axes = std::max(a, c) / std::min(a, c);
        const double fill = b.area / (kPi * a * c);   // the outer contour's area includes the hole
        if (axes > 1.5 || fill < 0.8 || fill > 1.15)
            continue;
        // Radius of the circle with the same area, which also serves for a ring seen as an
        // ellipse.
        const double r = std::sqrt(b.area / kPi);
        const cv::Point2d off = b.holeCentroid - b.centroid;
        // In a ring the hole sits in the middle; a shift of more than a quarter radius means
        // another shape.
        if (std::hypot(off.x, off.y) > 0.25 * r)
            continue;
        Cand cd;
        cd.m.centre = toFull(b.centroid);
        cd.m.radius = r * m_workScale;
        cd.score = std::abs(fill - 1.0) + (axes - 1.0);
        cands.push_back(cd);
    }
    if (cands.size() < 4)
        return refuse(ErrCircleMarkers, tr("%1 circle markers were found in the photograph; the chart has 4.")
                                            .arg(cands.size()));
    std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.score < b.score; });
    // Bounds the search below, which tries every set of four: 16 candidates make 1820 sets.
    if (cands.size() > 16)
        cands.resize(16);

    // The four markers stand at the corners of a parallelogram (up to
    // perspective) and have about the same size.
    double best = 1e30;
    int bi[4] = {-1, -1, -1, -1};
    const int n = int(cands.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                for (int l = k + 1; l < n; ++l) {
                    const int idx[4] = {i, j, k, l};
                    double rmin = 1e30, rmax = 0;
                    cv::Point2d p[4];
                    for (int q = 0; q < 4; ++q) {
                        p[q] = cands[idx[q]].m.centre;
                        rmin = std::min(rmin, cands[idx[q]].m.radius);
                        rmax = std::max(rmax, cands[idx[q]].m.radius);
                    }
                    if (rmax > 1.6 * rmin)
                        continue;
                    // The side and diagonal tests that follow need the corners in order round the
                    // shape.
                    orderQuad(p);
                    bool convex = true;
                    double minSide = 1e30;
                    for (int q = 0; q < 4; ++q) {
                        const cv::Point2d e1 = p[(q + 1) % 4] - p[q], e2 = p[(q + 2) % 4] - p[(q + 1) % 4];
                        // With the corners clockwise, each turn of a convex quadrangle is
                        // positive; zero means three points in line.
                        if (cross(e1, e2) <= 0)
                            convex = false;
                        minSide = std::min(minSide, std::hypot(e1.x, e1.y));
                    }
                    // Sides shorter than five marker radii would put the markers too close
                    // together for a chart.
                    if (!convex || minSide < 5 * rmax)
                        continue;
                    // The diagonals of a parallelogram halve each other, so the gap between their
                    // midpoints measures the distortion. For (0, 0), (100, 0), (100, 80), (0, 90)
                    // the gap is 5 and the diagonal 128, giving 0.039, which passes.
                    const cv::Point2d d1 = (p[0] + p[2]) * 0.5 - (p[1] + p[3]) * 0.5;
                    const double diag = std::hypot(p[2].x - p[0].x, p[2].y - p[0].y);
                    const double para = std::hypot(d1.x, d1.y) / diag;
                    if (para > 0.08)
                        continue;
                    const double score = para + (rmax - rmin) / rmax * 0.2;
                    if (score < best) {
                        best = score;
                        // Stores the candidates in index order, not corner order, which is why the
                        // markers are ordered again after refining.
                        for (int q = 0; q < 4; ++q)
                            bi[q] = idx[q];
                    }
                }
    if (bi[0] < 0)
        return refuse(ErrCircleMarkers, tr("No 4 of the %1 circle markers found stand at the corners of a chart.")
                                            .arg(cands.size()));
    Marker ms[4];
    for (int q = 0; q < 4; ++q) {
        ms[q] = cands[bi[q]].m;
        if (!refineMarker(ms[q]))
            return refuse(ErrCircleMarkers, tr("The centre of a circle marker cannot be measured."));
    }
    orderQuad(ms, [](const Marker& m) { return m.centre; });
    four.assign(ms, ms + 4);
    return LocateOk;
}

cv::Rect StudyBase::markerRect(const Marker& m)
{
    // A half side of at least 1 keeps the rectangle from being empty for a tiny radius.
    const int h = std::max(1, int(std::lround(m.radius)));
    return cv::Rect(int(std::lround(m.centre.x)) - h, int(std::lround(m.centre.y)) - h, 2 * h, 2 * h);
}

int StudyBase::circleMarkerLocate(std::vector<cv::Rect>& markers)
{
    markers.clear();
    std::vector<Marker> four;
    const int st = findMarkers(four);
    if (st < 0)
        return st;
    for (const Marker& m : four)
        markers.push_back(markerRect(m));
    return LocateOk;
}

// Without a chart type just the four markers can be checked; their rectangles are dropped and the
// status is returned.
int StudyBase::locate()
{
    std::vector<cv::Rect> markers;
    return circleMarkerLocate(markers);
}

// Picks the nearest blob to the prediction that looks like a solid square. Arguments and results
// are in full-image pixels, while the comparison runs in work pixels, so areas are divided by the
// squared scale.
bool StudyBase::findSquare(const cv::Point2d& predicted, double expectedAreaFull, double radius, cv::Point2d corners[4],
                           cv::Point2d& centroid) const
{
    const double s2 = m_workScale * m_workScale;
    const double expected = expectedAreaFull / s2;
    const cv::Point2d pw = toWork(predicted);
    const double rw = radius / m_workScale;
    const Blob* best = nullptr;
    // Starts as the search radius and shrinks to the distance of the best blob so far, so one test
    // serves as limit and as nearest choice.
    double bestD = rw;
    for (const Blob& b : m_blobs) {
        if (b.area < 0.45 * expected || b.area > 1.8 * expected)
            continue;
        const double d = std::hypot(b.centroid.x - pw.x, b.centroid.y - pw.y);
        if (d > bestD)
            continue;
        if (b.holeArea > 0.05 * b.area)
            continue;
        const cv::RotatedRect rr = cv::minAreaRect(b.contour);
        const double ra = double(rr.size.width) * rr.size.height;
        // A square fills its smallest enclosing rectangle almost wholly; an ideal circle fills
        // 0.785 and a triangle at most half.
        if (ra <= 0 || b.area / ra < 0.8)
            continue;
        const double asp = std::max(rr.size.width, rr.size.height) / std::max(1e-6f, std::min(rr.size.width, rr.size.height));
        if (asp > 1.5)
            continue;
        if (touchesBorder(b))
            continue;
        best = &b;
        bestD = d;
    }
    if (!best)
        return false;
    std::vector<cv::Point> hull, poly;
    cv::convexHull(best->contour, hull);
    // Tolerance of 4 percent of the outline: for a square of side 50 that is 8 pixels, enough to
    // absorb ragged edges and rounded corners.
    cv::approxPolyDP(hull, poly, 0.04 * cv::arcLength(hull, true), true);
    cv::Point2d p[4];
    if (poly.size() == 4) {
        for (int i = 0; i < 4; ++i)
            p[i] = cv::Point2d(poly[i]);
    } else {
        // If the outline does not reduce to four corners, those of the smallest enclosing
        // rectangle stand in.
        cv::Point2f q[4];
        cv::minAreaRect(best->contour).points(q);
        for (int i = 0; i < 4; ++i)
            p[i] = cv::Point2d(q[i]);
    }
    orderQuad(p);
    for (int i = 0; i < 4; ++i)
        corners[i] = toFull(p[i]);
    centroid = toFull(best->centroid);
    return true;
}

// Expects the corners in the order of orderQuad. After false, info may hold some of the regions
// already, so it must not be used.
bool StudyBase::edgeRegions(const cv::Point2d c[4], SPatchesInfo& info) const
{
    // Edge i runs between these corners: left BL-TL, right TR-BR, top TL-TR, bottom BR-BL.
    static const int ends[4][2] = {{3, 0}, {1, 2}, {0, 1}, {2, 3}};
    for (int e = 0; e < 4; ++e) {
        const cv::Point2d a = c[ends[e][0]], b = c[ends[e][1]];
        const cv::Point2d m = (a + b) * 0.5;
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        const bool vertical = e < 2;
        // The region covers the middle half of the edge, away from the corners, and reaches 15
        // percent of its length to either side. A vertical edge of 100 pixels gets 30 x 50.
        const double w = vertical ? 0.3 * L : 0.5 * L, h = vertical ? 0.5 * L : 0.3 * L;
        const cv::Rect r(int(std::lround(m.x - w / 2)), int(std::lround(m.y - h / 2)), int(std::lround(w)), int(std::lround(h)));
        // Fewer than 6 pixels across is refused, which rules out edges shorter than about 18
        // pixels.
        if (!insideImage(r) || r.width < 6 || r.height < 6)
            return false;
        info.rects[e] = r;
    }
    return true;
}

bool StudyBase::locateSquare(const ChartModel& model, const ChartLayout::Square& sq, double sideSlack, double centreSlack,
                             SPatchesInfo& info, cv::Point2d& centroid) const
{
    const cv::Point2d pred = model.map(sq.centre);
    const double sc = model.localScale(sq.centre);
    // The model may give no finite position for a point, and comparisons with NaN in the search
    // would not filter it out.
    if (!std::isfinite(pred.x) || !std::isfinite(sc))
        return false;
    const double sidePx = sq.side * sc;
    const cv::Point2d imgCentre((m_gray.cols - 1) / 2.0, (m_gray.rows - 1) / 2.0);
    // The allowance grows with the distance from the image centre, where an error in the model's
    // lens or scale shows most.
    const double radius = sideSlack * sidePx + centreSlack * cv::norm(pred - imgCentre);
    cv::Point2d corners[4];
    // The order counts: edgeRegions needs the corners that findSquare fills in.
    return findSquare(pred, sidePx * sidePx, radius, corners, centroid) && edgeRegions(corners, info);
}

bool StudyBase::mapRect(const ChartModel& model, const cv::Rect2d& r, cv::Rect& out) const
{
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    // Samples corners, side middles and centre, because a straight side may map to a curve that
    // bulges past its corners.
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) {
            const cv::Point2d p = model.map(cv::Point2d(r.x + r.width * i / 2, r.y + r.height * j / 2));
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
            x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
        }
    // Rounds outwards so that the mapped points stay covered: from 10.2 to 20.7 gives x = 10 and
    // width 11.
    out = cv::Rect(int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1) - std::floor(x0)), int(std::ceil(y1) - std::floor(y0)));
    return insideImage(out);
}

// Follows a dark bar from A to B: at each step it samples grey levels across the bar and moves to
// the centre of the darkness. Points are in full-image pixels; steps that fail are left out, so
// OUT can have small gaps.
bool StudyBase::traceLine(const ChartModel& model, const cv::Point2d& a, const cv::Point2d& b, double thickness,
                          double margin, std::vector<cv::Point2f>& out) const
{
    out.clear();
    const cv::Point2d ia = model.map(a), ib = model.map(b);
    const double len = std::hypot(ib.x - ia.x, ib.y - ia.y);
    if (!std::isfinite(len) || len < 10)
        return false;
    // Steps are at least 2 pixels and number about a thousand at most; a bar of 1500 pixels gets
    // steps of 2 and n = 720.
    const double step = std::max(2.0, len / 1000.0);
    const int n = std::max(8, int(len * 0.96 / step));
    const cv::Point2d du = b - a;
    const double dul = std::hypot(du.x, du.y);
    const cv::Point2d nu(-du.y / dul, du.x / dul);   // chart-unit normal
    int missing = 0;
    std::vector<double> prof;
    for (int i = 0; i <= n; ++i) {
        // Runs from 2 to 98 percent of the length, keeping clear of the bar's ends.
        const double t = 0.02 + 0.96 * i / n;
        const cv::Point2d q = a + du * t;
        const cv::Point2d p = model.map(q);
        // Maps a short piece of the normal, 0.1 chart units long, to get both the direction across
        // the bar and the local pixels per unit.
        cv::Point2d nd = model.map(q + nu * 0.05) - model.map(q - nu * 0.05);
        const double sc = std::hypot(nd.x, nd.y) / 0.1;
        if (!std::isfinite(sc) || sc <= 0) {
            ++missing;
            continue;
        }
        // The vector is sc * 0.1 pixels long, so this makes it a unit vector and offsets along it
        // are in pixels.
        nd *= 1.0 / (sc * 0.1);
        const double hw = (thickness / 2 + margin) * sc;
        const double th = thickness * sc;
        double centre = 0;
        bool ok = false;
        for (int pass = 0; pass < 3; ++pass) {
            // Samples about every half pixel: hw = 20 gives m = 40 and 81 samples.
            const int m = std::max(6, int(hw * 2));
            prof.assign(size_t(2 * m + 1), 0.0);
            bool inside = true;
            for (int k = -m; k <= m; ++k) {
                // Sampling is centred on the last estimate, while the offsets weighed further down
                // are relative to it, hence centre += off.
                const double o = centre + hw * k / m;
                const double v = bilinear(p.x + nd.x * o, p.y + nd.y * o);
                if (v < 0) {
                    inside = false;
                    break;
                }
                prof[size_t(k + m)] = v;
            }
            if (!inside)
                break;
            // Background: a straight line through the medians of both ends.
            const int e = std::max(2, m / 5);
            std::vector<double> l(prof.begin(), prof.begin() + e), r(prof.end() - e, prof.end());
            std::nth_element(l.begin(), l.begin() + e / 2, l.end());
            std::nth_element(r.begin(), r.begin() + e / 2, r.end());
            const double bl = l[size_t(e / 2)], br = r[size_t(e / 2)];
            double mn = 1e30;
            for (double v : prof)
                mn = std::min(mn, v);
            // Measured from the darker of the two ends, so a bright end alone cannot make up the
            // contrast.
            const double contrast = std::min(bl, br) - mn;
            if (contrast < 20) {
                ok = false;
                break;
            }
            double sw = 0, so = 0;
            for (int k = -m; k <= m; ++k) {
                const double o = hw * k / m;
                const double bg = bl + (br - bl) * (k + m) / (2.0 * m);
                // A tenth of the contrast is taken off so that noise in the background does not
                // pull the centre.
                const double w = bg - prof[size_t(k + m)] - 0.1 * contrast;
                if (w > 0) {
                    sw += w;
                    so += w * o;
                }
            }
            if (sw <= 0) {
                ok = false;
                break;
            }
            // Sum of weights over the full weight, times the sample spacing. With contrast 100, 20
            // fully dark samples half a pixel apart sum to 1800; divided by 90 and halved that is
            // 10 pixels.
            const double width = sw / (0.9 * contrast) * (hw / m);
            const double off = so / sw;
            centre += off;
            // The 3 extra pixels allow for blur, which widens a thin bar by more than a multiple
            // of its thickness.
            ok = width > 0.3 * th && width < 2.5 * th + 3 && std::abs(centre) < hw;
            // A shift under 0.02 pixels counts as settled and saves the remaining passes.
            if (!ok || std::abs(off) < 0.02)
                break;
        }
        if (!ok) {
            ++missing;
            continue;
        }
        out.emplace_back(float(p.x + nd.x * centre), float(p.y + nd.y * centre));
    }
    // About 5 percent of the steps may fail: with n = 720, 36 are accepted and 37 reject the whole
    // bar.
    if (missing > n / 20) {
        out.clear();
        return false;
    }
    return true;
}
