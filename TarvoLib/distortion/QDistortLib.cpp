/*
 * Carries one distortion run from the input object to the output object. runDistortion builds a
 * QDistortLib for the call, runs either the full analysis or a correction with typed coefficients,
 * and hands over the output, also when the run failed. The full analysis loads the picture, checks
 * the ROI, prepares a white-levelled grey copy, lets a chart analyser work on it, then corrects
 * the picture and builds the tables. The steps pass their data through members and the globals of
 * DistortState, so their order matters and two runs must not overlap.
 */
#include "QDistortLib.h"

#include "grid/DistortGridRun.h"

#include "DistortChBrdAlg.h"
#include "DistortCorrectAlg.h"
#include "DistortState.h"
#include "Logger.h"
#include "ReadImg.h"
#include "RunReason.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QStringList>
#include <climits>
#include <cstring>
#include <cmath>
#include <exception>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <opencv2/imgproc.hpp>
#include <opencv2/imgproc/imgproc_c.h>

// A macro rather than a function, so that __LINE__ gives the place of use.
#define DISTORT_POSITION_LINE(fn) \
    qDebug() << "FileName: " << __FILE__ << "Function: " << fn << "Line: " << __LINE__

namespace {

// The element size of 8 bytes is that of a CvPoint with its two 32-bit ints. The sequence lives
// inside the storage and is freed with it, never on its own.
CvSeq* newPointSeq(CvMemStorage* storage)
{
    return cvCreateSeq(0, sizeof(CvSeq), 8, storage);
}

// Last pixel start + length - 1 of a ROI side, held within the int range
// (the numbers come from the operator's ROI list).
int lastPixel(int start, int length)
{
    // The sum is formed in 64 bits, where two ints cannot overflow. Start 100 and length 50 give
    // 149; a start of INT_MAX with length 10 is held at INT_MAX.
    const long long last = static_cast<long long>(start) + length - 1;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, last)));
}

} // namespace

// Only collects settings and allocates; nothing is loaded or judged here. An input of another type
// leaves m_pInput null and a short ROI entry sets m_roiMalformed, and both are reported later by
// the run. The output object is made first because failRun and getOutput use it without a check.
QDistortLib::QDistortLib(ObjectBase* in)
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("QDistortLib"));
    for (int i = 0; i < 4; ++i) {
        m_cellCorners[i] = cvPoint(-1, -1);
        m_gridExtremes[i] = cvPoint(0, 0);
    }
    m_horStep = cvPoint2D32f(0, 0);
    m_verStep = cvPoint2D32f(0, 0);
    m_pOutput = new DistortOutput(nullptr);
    m_pInput = dynamic_cast<DistortInput*>(in);
    if (m_pInput) {
        m_imgPath = m_pInput->imgPath;
        m_picType = m_pInput->picType;
        m_corrMe = m_pInput->corrMe;
        m_pOutput->setImgRoute(m_imgPath);
        // A ROI counts only with a non-zero autoManualType, and only the first entry of the list
        // is read. Otherwise m_roiGiven keeps its value and applyRoi decides on the whole picture.
        if (m_pInput->autoManualType != 0 && !m_pInput->roiList.isEmpty()) {
            const QStringList items = m_pInput->roiList.first().toStringList();
            if (items.size() < 4) {
                m_roiMalformed = true;
            } else {
                // toInt gives 0 for text that is no number, so an unreadable width or height
                // becomes 0 and is turned down by applyRoi.
                const int x = items.at(0).trimmed().toInt();
                const int y = items.at(1).trimmed().toInt();
                const int w = items.at(2).trimmed().toInt();
                const int h = items.at(3).trimmed().toInt();
                g_roiTopLeft = cvPoint(x, y);
                g_roiBottomRight = cvPoint(lastPixel(x, w), lastPixel(y, h));
                m_roi = cvRect(x, y, w, h);
                m_roiGiven = true;
                m_pOutput->setRoiArea(m_roi);
            }
        }
    }
    m_pStorage = cvCreateMemStorage(0);
    m_pCenterSeq = newPointSeq(m_pStorage);
    m_pStdSeq = newPointSeq(m_pStorage);
    m_pTraSeq = newPointSeq(m_pStorage);
    m_reErrCode = TARVO_OK;
}

// Releasing the storage frees the three sequences, so their pointers are only cleared. The output
// object is not deleted here, because runDistortion hands it to its caller.
QDistortLib::~QDistortLib()
{
    if (m_pStorage)
        cvReleaseMemStorage(&m_pStorage);
    m_pCenterSeq = m_pStdSeq = m_pTraSeq = nullptr;
    if (m_pimgGrayt)
        cvReleaseImage(&m_pimgGrayt);
    if (m_pimgSrc)
        cvReleaseImage(&m_pimgSrc);
}

// Records a failure in the member and in the output, but does not stop anything: the caller has to
// return by itself. WHY is logged as it stands and also serves as the translation key.
void QDistortLib::failRun(TARVORETURN code, const char* why)
{
    m_reErrCode = code;
    m_pOutput->setReErrCode(code);
    logError(QStringLiteral("distortion run failed (%d): %s"), code, why);
    // The first step that failed gives the operator's reason (translated in
    // the context "QDistortLib"); the summing-up lines after it do not.
    if (runReason(m_pOutput).isEmpty())
        setRunReason(m_pOutput, QCoreApplication::translate("QDistortLib", why));
}

// Settles the ROI once the picture size is known, which the constructor could not do. A given ROI
// is checked and left as the constructor stored it; it is refused rather than clipped when it
// reaches outside.
TARVORETURN QDistortLib::applyRoi(int width, int height)
{
    if (m_roiMalformed)
        return TARVO_ERROR_INVALID_PARAM;
    if (!m_roiGiven) {
        // No ROI: the whole picture, never the ROI of an earlier run.
        g_roiTopLeft = cvPoint(0, 0);
        g_roiBottomRight = cvPoint(width - 1, height - 1);
        return TARVO_OK;
    }
    // The sums are widened to 64 bits so that huge operator values cannot wrap round and pass. A
    // ROI may touch the border: x 600 with width 40 fits a picture 640 wide.
    if (m_roi.width <= 0 || m_roi.height <= 0 || m_roi.x < 0 || m_roi.y < 0
        || static_cast<long long>(m_roi.x) + m_roi.width > width
        || static_cast<long long>(m_roi.y) + m_roi.height > height)
        return TARVO_ERROR_ROI_OUT_OF_IMAGE;
    return TARVO_OK;
}

// Fills both names even when the picture cannot be read, and then returns null. The caller owns
// the returned image.
IplImage* QDistortLib::LoadPic(const QString& path, QString& fileName, QString& absFilePath)
{
    // Decoded straight into the picture's own buffer (B, G, R).
    IplImage* pic = readBgrIplImage(path);
    DISTORT_POSITION_LINE("LoadPic");
    const QFileInfo info(path);
    fileName = info.fileName();
    absFilePath = info.absoluteFilePath();
    return pic;
}

// The full analysis. Each stage needs what the one before left behind: the ROI needs the picture
// size, the analysers need the prepared grey image, the correction needs the coefficient globals,
// and the drawing comes late because it marks the source picture and gives it away.
void QDistortLib::ExecuteStdAnalysis()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("ExecuteStdAnalysis"));
    resetDistortState();
    m_pOutput->setCorMe(m_corrMe);
    if (!loadSourcePicture())
        return;
    g_nImgWidth = m_pimgSrc->width;
    g_nImgHeight = m_pimgSrc->height;
    // The centre is that of the picture, not of the ROI; scanRunsNearCenter places its columns
    // around it.
    m_nCenterY = int(g_nImgHeight * 0.5);
    m_nCenterX = int(g_nImgWidth * 0.5);
    const TARVORETURN roiCode = applyRoi(g_nImgWidth, g_nImgHeight);
    if (roiCode != TARVO_OK) {
        failRun(roiCode, m_roiMalformed ? "the ROI entry holds fewer than four numbers" : "the ROI is not inside the picture");
        return;
    }

    m_pimgGrayt = cvCreateImage(cvGetSize(m_pimgSrc), m_pimgSrc->depth, 1);
    // A single-channel source is copied, because the BGR conversion accepts only colour input.
    if (m_pimgSrc->nChannels < 2)
        cvCopy(m_pimgSrc, m_pimgGrayt);
    else
        cvCvtColor(m_pimgSrc, m_pimgGrayt, CV_BGR2GRAY);
    qDebug() << "ExecuteStdAnalysis m_pimgGrayt width, height" << m_pimgGrayt->width << m_pimgGrayt->height;
    DISTORT_POSITION_LINE("ExecuteStdAnalysis");

    // The extremes are taken over the whole picture before the levels are scaled, so they describe
    // the grey values as loaded.
    cvMinMaxLoc(m_pimgGrayt, &g_dMinGray, &g_dMaxGray);
    if (g_dMaxGray == 0.0) {
        failRun(TARVO_ERROR_FAILED, "the picture is all black");
        return;
    }
    normalizeWhiteLevel(m_pimgGrayt);
    whitenOutsideRoi(g_roiTopLeft, g_roiBottomRight, m_pimgGrayt);

    switch (m_picType) {
    case PIC_GRID:
        scanRunsNearCenter(m_pimgGrayt);
        runGridAnalysis();
        break;
    case PIC_CHESSBOARD:
        scanRunsNearCenter(m_pimgGrayt);
        runChessboardAnalysis();
        break;
    // Returning here leaves the grey image allocated; the destructor releases it.
    default:
        failRun(TARVO_ERROR_INVALID_PARAM, "unknown chart type");
        return;
    }
    // The working grey picture is not read past the point detection; the
    // detection's freed working memory (kept by the allocator for its
    // threads) goes back to the system before the correction's pictures.
    cvReleaseImage(&m_pimgGrayt);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    // Calling failRun again puts the code into the output as well. A reason already set by an
    // earlier step stays, since failRun only fills an empty one.
    if (m_reErrCode != TARVO_OK) {
        failRun(m_reErrCode, "the point detection failed");
        return;
    }

    DISTORT_POSITION_LINE("ExecuteStdAnalysis");
    DistortCorrectAlg corrector(this);
    // The position tells the model: index 0 is third order, 1 is fifth order and 2 is tangent. All
    // three sets are passed on, whichever model corrects the picture.
    m_coefSets.clear();
    m_coefSets.push_back(g_thirdCoefs);
    m_coefSets.push_back(g_fifthCoefs);
    m_coefSets.push_back(g_tanCoefs);
    m_pOutput->setCorrCoefs(m_coefSets);
    DISTORT_POSITION_LINE("ExecuteStdAnalysis");

    // Must run before drawMatches, which paints on m_pimgSrc and then sets it to null.
    m_reErrCode = correctPicture(corrector);
    DISTORT_POSITION_LINE("ExecuteStdAnalysis");
    m_pOutput->setEntryType(0);

    // From here each step runs only while the code is still TARVO_OK, so the first failure skips
    // the rest and reaches failRun below with its own code.
    if (m_reErrCode == TARVO_OK)
        m_reErrCode = corrector.genLGDResult(m_coefSets);
    if (m_reErrCode == TARVO_OK)
        m_reErrCode = corrector.genLGDCurvature(m_coefSets);
    if (m_reErrCode == TARVO_OK) {
        DISTORT_POSITION_LINE("ExecuteStdAnalysis");
        drawMatches(m_pimgSrc, m_matchVec);
        DISTORT_POSITION_LINE("ExecuteStdAnalysis");
        CalDtxDty();
    }
    if (m_reErrCode != TARVO_OK)
        failRun(m_reErrCode, "the correction or the distortion tables failed");
    m_pOutput->setReErrCode(m_reErrCode);
}

// Corrects the picture with the operator's coefficients: no grey image, point detection or tables.
// The reset empties all three sets, so only the chosen model's set is filled afterwards.
void QDistortLib::ExParaCorrOnly()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("ExParaCorrOnly"));
    resetDistortState();
    g_roiTopLeft = cvPoint(0, 0);
    if (!loadSourcePicture())
        return;
    DistortCorrectAlg corrector(this);
    g_thirdCoefs.clear();
    g_fifthCoefs.clear();
    g_tanCoefs.clear();
    // The typed coefficients stand in the set of the chosen model.
    const std::vector<float>& p = m_pInput->onlyCorrectPara;
    // An unknown model leaves every set empty, and correctPicture then passes on an empty
    // polynomial.
    switch (m_corrMe) {
    case CORR_THIRD_ORDER:
        g_thirdCoefs = p;
        break;
    case CORR_FIFTH_ORDER:
        g_fifthCoefs = p;
        break;
    case CORR_TANGENT:
        g_tanCoefs = p;
        break;
    default:
        break;
    }
    m_reErrCode = correctPicture(corrector);
    m_pOutput->setEntryType(1);
    if (m_reErrCode != TARVO_OK)
        failRun(m_reErrCode, "the correction with the typed coefficients failed");
    m_pOutput->setReErrCode(m_reErrCode);
}

// Has already called failRun when it returns false, so both run methods can simply return.
bool QDistortLib::loadSourcePicture()
{
    if (!m_pInput) {
        failRun(TARVO_ERROR_INVALID_PARAM, "no distortion input");
        return false;
    }
    m_pimgSrc = LoadPic(m_imgPath, m_fileName, m_absFilePath);
    if (!m_pimgSrc) {
        failRun(TARVO_ERROR_FAILED, "the picture cannot be read");
        return false;
    }
    return true;
}

// Turns the coefficient set of the chosen model into the form the corrector takes. Polynomials are
// listed from the highest power down to the constant: with k1 = 0.02 the list is 0.02, 0, 1, 0,
// which maps a radius of 0.5 to 0.0025 + 0.5 = 0.5025.
TARVORETURN QDistortLib::correctPicture(DistortCorrectAlg& corrector)
{
    qDebug() << "correctPicture model" << m_corrMe << "coefficients" << int(g_thirdCoefs.size())
             << int(g_fifthCoefs.size()) << int(g_tanCoefs.size());
    std::vector<float> poly;
    switch (m_corrMe) {
    case CORR_THIRD_ORDER:
        if (!g_thirdCoefs.empty())
            poly = {g_thirdCoefs[0], 0.0f, 1.0f, 0.0f};
        break;
    case CORR_FIFTH_ORDER:
        // The set holds h1 before h2, but h2 belongs to the fifth power and therefore goes first
        // in the list.
        if (g_fifthCoefs.size() >= 2)
            poly = {g_fifthCoefs[1], 0.0f, g_fifthCoefs[0], 0.0f, 1.0f, 0.0f};
        break;
    case CORR_TANGENT:
        // The tangent model is no polynomial, so it goes straight to the overload that takes
        // coefficient and scale.
        if (g_tanCoefs.size() >= 2)
            return corrector.distortCorrectPic(g_tanCoefs[0], g_tanCoefs[1], m_pimgSrc);
        break;
    default:
        break;
    }
    // An empty polynomial (unknown model, too few coefficients) fails.
    return corrector.distortCorrectPic(poly, m_pimgSrc);
}

// Copies the run's results from the members into the output, so it belongs after the run. After a
// failure it passes on whatever the finished steps had filled in.
DistortOutput* QDistortLib::getOutput()
{
    m_pOutput->setStdSeq(m_pStdSeq);
    m_pOutput->setTraSeq(m_pTraSeq);
    m_pOutput->setForDetaR(m_forDetaR);
    m_pOutput->setRRangek(m_rRangek);
    m_pOutput->setMatchVec(m_matchVec);
    m_pOutput->setStdVec(m_stdVec);
    m_pOutput->setTraVec(m_traVec);
    m_pOutput->setDistortType(g_tvDistortion);
    return m_pOutput;
}

// Entry point of a run. A wrong input type or a null OUT returns at once and leaves *OUT
// untouched; otherwise *OUT is set even after a failure and the same code is returned and stored
// in it.
TARVORETURN QDistortLib::runDistortion(ObjectBase* in, ObjectBase** out)
{
    auto* input = dynamic_cast<DistortInput*>(in);
    if (!input || !out)
        return TARVO_ERROR_INVALID_PARAM;
    // Declared outside the try block, so the handler can still record the failure on it and the
    // output survives an exception.
    QDistortLib lib(in);
    try {
        if (input->entryType == 1)
            lib.ExParaCorrOnly();
        else
            lib.ExecuteStdAnalysis();
    } catch (const std::exception& e) {
        // cv::Exception is one of the std::exception family.
        logError(QStringLiteral("distortion run stopped by an exception: %s"), e.what());
        lib.failRun(TARVO_ERROR_FAILED, "the analysis stopped on an internal error");
    }
    DistortOutput* output = lib.getOutput();
    *out = output;
    return output->reErrCode;
}

void QDistortLib::runGridAnalysis()
{
    DistortGridRun grid(this);
    grid.doGridAnalysis();
}

void QDistortLib::runChessboardAnalysis()
{
    // A local object, so its destructor has run before ExecuteStdAnalysis looks at the result
    // code.
    DistortChBrdAlg chessboard(this);
    chessboard.doChBrdAnalysis();
}

// Scales the grey levels so that the mean of the ROI becomes 255, which pushes the bright
// background to full white. With a mean of 170 the factor is 1.5: grey 100 becomes 150, and 180
// would become 270 and is capped at 255. The mean comes from the ROI, but the whole image is
// scaled.
void QDistortLib::normalizeWhiteLevel(IplImage* gray)
{
    if (!gray)
        return;
    cv::Mat img = cv::cvarrToMat(gray);
    cv::Rect area(g_roiTopLeft.x, g_roiTopLeft.y, g_roiBottomRight.x - g_roiTopLeft.x,
                  g_roiBottomRight.y - g_roiTopLeft.y);
    if (area.width <= 0 || area.height <= 0)  // a ROI one pixel wide or high: take it whole
        area = cv::Rect(g_roiTopLeft.x, g_roiTopLeft.y, std::max(1, area.width + 1), std::max(1, area.height + 1));
    // Taking a part of a cv::Mat that reaches over its border throws, so the area is clipped
    // first.
    area &= cv::Rect(0, 0, img.cols, img.rows);
    if (area.empty())
        return;
    const double mean = cv::mean(img(area))[0];
    if (!(mean > 0.0))  // a black ROI gives no white level: leave the image as it is
        return;
    const float scale = float(255.0 / mean);
    const int ch = img.channels();
    // Each grey level maps to one value: a table, applied on all cores.
    uchar lut[256];
    for (int v = 0; v < 256; ++v) {
        const float scaled = scale * float(v);
        lut[v] = cv::saturate_cast<uchar>(scaled > 255.0f ? 255.0f : scaled);
    }
    // The threads write separate rows and only read the table, so they need no lock.
    cv::parallel_for_(cv::Range(0, img.rows), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            uchar* row = img.ptr<uchar>(y);
            for (int x = 0; x < img.cols; ++x)
                row[x * ch] = lut[row[x * ch]];
        }
    });
}

// Paints everything outside the inclusive corners with 255, so that nothing beyond the ROI reads
// as dark chart content. Corners 100 and 149 in x keep columns 100 to 149, with LEFT = 100 and
// RIGHT = 150.
void QDistortLib::whitenOutsideRoi(CvPoint& topLeft, CvPoint& bottomRight, IplImage* gray)
{
    if (!gray)
        return;
    cv::Mat img = cv::cvarrToMat(gray);
    const int ch = img.channels();
    // Whole rows above and below the ROI, the columns left and right of it
    // on the rows between.
    const int left = std::max(0, std::min(img.cols, topLeft.x));
    // One past the last kept column. The comparison with the image width comes first, so the + 1
    // is never applied to a value near INT_MAX.
    const int right = bottomRight.x >= img.cols ? img.cols : std::max(0, bottomRight.x + 1);
    cv::parallel_for_(cv::Range(0, img.rows), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            uchar* row = img.ptr<uchar>(y);
            if (y < topLeft.y || y > bottomRight.y || right <= left) {
                std::memset(row, 255, size_t(img.cols) * size_t(ch));
                continue;
            }
            std::memset(row, 255, size_t(left) * size_t(ch));
            std::memset(row + size_t(right) * size_t(ch), 255, size_t(img.cols - right) * size_t(ch));
        }
    });
}

// Looks for the sizes of the chart's elements near the picture centre. Up to twenty columns are
// split into runs of dark and bright pixels, and the first column with enough runs settles the
// values; if none has, the members stay as they were.
void QDistortLib::scanRunsNearCenter(IplImage* gray)
{
    if (!gray)
        return;
    const cv::Mat img = cv::cvarrToMat(gray);
    const int ch = img.channels();
    const int firstRow = std::max(0, g_roiTopLeft.y);
    const int endRow = std::min(img.rows, g_roiBottomRight.y);
    for (int x = m_nCenterX - 10; x <= m_nCenterX + 9; ++x) {
        if (x < 0 || x >= img.cols)
            continue;
        std::vector<CvPoint> runs;
        int length = 0;
        int cls = -1;
        for (int y = firstRow; y < endRow; ++y) {
            const int c = int(img.ptr<uchar>(y)[x * ch]) < 210 ? 0 : 1;
            // The start value -1 stands for no class yet, so the first pixel opens a run without
            // storing an empty one.
            if (cls >= 0 && c != cls) {
                runs.push_back(cvPoint(length, cls));
                length = 0;
            }
            cls = c;
            ++length;
        }
        // The loop stores a run only when the class changes, so the last one is added here.
        if (length > 0)
            runs.push_back(cvPoint(length, cls));
        if (runs.size() == 1)
            continue;
        if (centralRunLengths(runs, 0) == 0)
            return;
    }
}

// Takes the middle run and the one after it, where x is the length and y the class. Lengths 40,
// 12, 30, 12, 35 give m = 2, so 30 and 12 are compared: the short run is 12 and the pitch 30.
// Fewer than three runs return -1 and change nothing.
int QDistortLib::centralRunLengths(const std::vector<CvPoint>& runs, int axis)
{
    const int n = int(runs.size());
    const int m = n / 2;
    if (m + 1 >= n)
        return -1;
    const int a = runs[size_t(m)].x;
    const int b = runs[size_t(m + 1)].x;
    m_nShortRun = std::min(a, b);
    if (axis == 1)
        m_nPitchY = std::max(a, b);
    else
        m_nPitchX = std::max(a, b);
    return 0;
}

// Marks each match on the picture: a box round the traced point (values 0 and 1), a circle at the
// ideal point (values 2 and 3) and an arrow from ideal to traced.
void QDistortLib::drawMatches(IplImage* pic, std::vector<CvScalar>& matches)
{
    if (!pic)
        return;
    cv::Mat img = cv::cvarrToMat(pic);
    for (const CvScalar& m : matches) {
        const int tx = int(m.val[0]), ty = int(m.val[1]);
        CvPoint ideal = cvPoint(int(m.val[2]), int(m.val[3]));
        CvPoint traced = cvPoint(tx, ty);
        cv::Point p1(std::max(0, tx - 4), std::max(0, ty - 4));
        cv::Point p2(tx + 4 >= img.cols ? img.cols - 1 : tx + 4, ty + 4 >= img.rows ? img.rows - 1 : ty + 4);
        cv::rectangle(img, p1, p2, cv::Scalar(19, 96, 174), 2, cv::LINE_8);
        cv::circle(img, cv::Point(ideal.x, ideal.y), 4, cv::Scalar(5, 5, 255), 2, cv::LINE_8);
        CvScalar arrowColour = cvScalar(60, 80, 220);
        drawArrow(pic, ideal, traced, 10, 30, arrowColour, 1, cv::LINE_8);
    }
    if (pic == m_pimgSrc) {
        // The loaded picture is not read past this point: the output takes
        // it whole rather than a copy.
        m_pOutput->takeTraArrwImg(m_pimgSrc);
        // Cleared so that the destructor does not release a picture the output now holds.
        m_pimgSrc = nullptr;
    } else {
        m_pOutput->setTraArrwImg(pic);
    }
}

void QDistortLib::drawArrow(IplImage* img, CvPoint& start, CvPoint& end, int barbLength, int barbAngleDeg,
                            CvScalar& color, int thickness, int lineType)
{
    if (!img)
        return;
    cv::Mat m = cv::cvarrToMat(img);
    const cv::Scalar c(color.val[0], color.val[1], color.val[2], color.val[3]);
    cv::line(m, cv::Point(start.x, start.y), cv::Point(end.x, end.y), c, thickness, lineType);
    // The angle points from the tip back to the start, so the barbs fold backwards. An arrow from
    // (0, 0) to (100, 0) with length 10 and 30 degrees gets barbs ending near (91, -5) and (91,
    // 5). With equal ends the angle is 0 and both barbs point right.
    const double theta = std::atan2(double(start.y - end.y), double(start.x - end.x));
    const double alpha = barbAngleDeg * 3.141592653 / 180.0;
    const cv::Point b1(int(end.x + barbLength * std::cos(theta + alpha)), int(end.y + barbLength * std::sin(theta + alpha)));
    const cv::Point b2(int(end.x + barbLength * std::cos(theta - alpha)), int(end.y + barbLength * std::sin(theta - alpha)));
    cv::line(m, cv::Point(end.x, end.y), b1, c, thickness, lineType);
    cv::line(m, cv::Point(end.x, end.y), b2, c, thickness, lineType);
}

// Averages the traced spacing of neighbouring points, x for horizontal and y for vertical
// neighbours. Neighbours are found by their ideal positions, which sit on a regular grid, while
// the distances come from the traced ones. Every point is compared with the whole list, so the
// time can grow with the square of the count.
void QDistortLib::CalDtxDty()
{
    const double hx = m_horStep.x;
    const double vy = m_verStep.y;
    int cx = 0, cy = 0;
    float sx = 0.0f, sy = 0.0f;
    for (size_t i = 0; i < m_matchVec.size(); ++i) {
        const CvScalar& a = m_matchVec[i];
        // An ideal x of -1 marks an entry that takes no part, neither here nor as a partner in the
        // inner loop.
        if (a.val[2] == -1)
            continue;
        int pairsX = 0, pairsY = 0;
        for (size_t j = 0; j < m_matchVec.size(); ++j) {
            const CvScalar& b = m_matchVec[j];
            if (b.val[2] == -1)
                continue;
            const double dx = b.val[2] - a.val[2];
            const double dy = b.val[3] - a.val[3];
            // Two pixels of slack absorb rounding: with a step of 50, an ideal offset of 49 in x
            // and 1 in y counts, and a traced x offset of 47 adds 47 to the sum.
            if (std::fabs(hx - std::fabs(dx)) <= 2 && std::fabs(dy) <= 2) {
                ++cx;
                ++pairsX;
                sx += float(std::fabs(b.val[0] - a.val[0]));
            }
            if (std::fabs(vy - std::fabs(dy)) <= 2 && std::fabs(dx) <= 2) {
                ++cy;
                ++pairsY;
                sy += float(std::fabs(b.val[1] - a.val[1]));
            }
            // A grid point has at most two neighbours in each direction, so the rest of the list
            // need not be searched.
            if (pairsX == 2 && pairsY == 2)
                break;
        }
    }
    qDebug() << cx << cy << hx << vy << "CalDtxDty";
    // Without neighbours the spacing is not computable and reads as NaN.
    m_pOutput->setDtxDty(cvPoint2D32f(sx / float(cx), sy / float(cy)));
}

// Selection sort in place, largest coordinate first: by y for mode 0, by x for any other mode. The
// y values 10, 30, 20 end up as 30, 20, 10. Points with equal coordinates may change their order.
void QDistortLib::sortPtsByCoord(std::vector<CvPoint>& pts, int mode)
{
    for (size_t i = 0; i < pts.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < pts.size(); ++j) {
            const int vj = mode == 0 ? pts[j].y : pts[j].x;
            const int vb = mode == 0 ? pts[best].y : pts[best].x;
            if (vj > vb)
                best = j;
        }
        std::swap(pts[i], pts[best]);
    }
}

// Angle at VERTEX between the directions to A and B, in degrees from 0 to 180, from the normalised
// dot product. A (10, 0) and B (10, 10) seen from (0, 0) give 100 / 141.4 = 0.707, so 45 degrees.
double QDistortLib::vertexAngle(CvPoint& a, CvPoint& b, CvPoint& vertex)
{
    const double ux = a.x - vertex.x, uy = a.y - vertex.y;
    const double vx = b.x - vertex.x, vy = b.y - vertex.y;
    const double dot = ux * vx + uy * vy;
    // The small term keeps the divisor above zero when a point coincides with the vertex; the
    // cosine is then 0 and the result 90 degrees.
    const double c = dot / std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy) + 1e-10);
    // Rounding can push the cosine just past 1 or -1, where acos gives NaN, hence the clamp.
    return std::acos(std::max(-1.0, std::min(1.0, c))) * 180.0 / 3.141592653;
}
