#pragma once
#include "ChartLayout.h"
#include "SPatchesInfo.h"
#include <QImage>
#include <QObject>
#include <QString>
#include <vector>
#include <opencv2/core.hpp>

class ChartModel;

// Base of the chart locators: reads the photograph, finds the chart's four
// circle markers (black discs with a light concentric hole) and offers the
// searches the chart locators share: slanted squares, their edge regions and
// dense samples along straight chart lines.
//
// Status codes (negative on failure; they match the program's status codes):
// 0 located; -3 chart not found; -4 image missing, unreadable or too large;
// -20 not exactly four circle markers.
class StudyBase : public QObject
{
    Q_OBJECT
public:
    enum Status {
        LocateOk = 0,
        ErrChartNotFound = -3,
        ErrImage = -4,
        ErrCircleMarkers = -20,
    };
    static const int kMaxImageSide = 20000;

    explicit StudyBase(QString imgPath, QObject* parent = nullptr);
    ~StudyBase() override;

    QString imgPath() const { return m_imgPath; }

    // Locates in PHOTO, the photograph of imgPath the caller has already
    // decoded, instead of reading the file again. Call before the first
    // search; a null image leaves the file to be read.
    void usePhotograph(const QImage& photo);

    // Finds the chart's circle markers. On success `markers` holds exactly
    // four rectangles in full-image pixels (top-left, top-right,
    // bottom-right, bottom-left), each centred on its marker with the
    // marker's diameter as side; on failure it is left empty. Returns a status.
    int circleMarkerLocate(std::vector<cv::Rect>& markers);

    // Locates the chart; here: its four circle markers.
    virtual int locate();

    // Why the last marker search or locate failed, in the operator's
    // language (what was not found, or did not fit the chart); empty after
    // a success.
    QString why() const { return m_why; }

protected:
    struct Marker {
        cv::Point2d centre;   // full-image pixels
        double radius = 0;    // full-image pixels
    };
    struct Blob {
        std::vector<cv::Point> contour;   // working-image pixels
        cv::Point2d centroid;             // working-image pixels
        double area = 0;
        int holes = 0;
        double holeArea = 0;
        cv::Point2d holeCentroid;
    };

    int loadImage();
    int findMarkers(std::vector<Marker>& four);
    // Notes WHY as the reason of the failure and returns CODE.
    int refuse(int code, const QString& why);
    static cv::Rect markerRect(const Marker& m);
    // Finds the four markers (into FOUR), starts the point lists of a chart
    // fit with them (LAYOUT's in chart units into chartPts, the found ones
    // into imgPts) and fits MODEL, made for this image, to them. Returns the
    // status of findMarkers, or ErrChartNotFound when the markers'
    // quadrangle lacks the chart's proportions (aspect outside 0.8 to 1.25
    // of the layout's), their mean radius lies outside 0.6 to 1.5 of the
    // layout's, or the fit fails.
    int fitToMarkers(const ChartLayout& layout, std::vector<Marker>& four, ChartModel& model,
                     std::vector<cv::Point2d>& chartPts, std::vector<cv::Point2d>& imgPts);

    // Square of about `expectedArea` (working pixels) whose centroid lies
    // nearest `predicted` (full-image pixels) within `radius` (full-image
    // pixels). Gives its corners top-left, top-right, bottom-right,
    // bottom-left and its centroid, in full-image pixels.
    bool findSquare(const cv::Point2d& predicted, double expectedAreaFull, double radius,
                    cv::Point2d corners[4], cv::Point2d& centroid) const;
    // Edge regions of a square (corners as above): each centred on its edge,
    // half the edge long and 0.3 of it wide. False when one leaves the image.
    bool edgeRegions(const cv::Point2d corners[4], SPatchesInfo& info) const;
    // The chart square SQ where MODEL predicts it: searched within
    // `sideSlack` of its side plus `centreSlack` of its predicted distance
    // from the image centre. Fills the edge regions of INFO and the square's
    // centroid (full-image pixels); false when it is not found whole.
    bool locateSquare(const ChartModel& model, const ChartLayout::Square& sq, double sideSlack, double centreSlack,
                      SPatchesInfo& info, cv::Point2d& centroid) const;

    // Dense samples of the centre line of a dark straight chart line from
    // chart point a to b (chart units) of the given thickness, searched
    // `margin` units either side. False when the line is not found along its
    // whole length.
    bool traceLine(const ChartModel& model, const cv::Point2d& a, const cv::Point2d& b, double thickness,
                   double margin, std::vector<cv::Point2f>& out) const;

    // Bounding rectangle (full-image pixels) of a chart rectangle; false when
    // it leaves the image.
    bool mapRect(const ChartModel& model, const cv::Rect2d& r, cv::Rect& out) const;

    cv::Point2d toFull(const cv::Point2d& w) const;
    cv::Point2d toWork(const cv::Point2d& f) const;
    bool insideImage(const cv::Rect& r) const;
    cv::Size imageSize() const { return m_gray.size(); }

    QString m_imgPath;
    QImage m_photo;          // the caller's decoded photograph, if any
    bool m_loaded = false;
    int m_loadStatus = 0;
    cv::Mat m_gray;          // full-resolution grey image
    cv::Mat m_work;          // reduced copy for the searches
    cv::Mat m_dark;          // dark-feature mask of m_work
    double m_workScale = 1;  // full pixels per working pixel
    std::vector<Blob> m_blobs;
    QString m_why;           // reason of the last failure

private:
    bool refineMarker(Marker& m) const;
    // True when the blob is cut by the border of the working image.
    bool touchesBorder(const Blob& b) const;
    double bilinear(double x, double y) const;
};
