// The distortion roads from the real main window that the grid capture does
// not take: the chessboard chart captured, analysed and saved, and the
// correction with known coefficients in its own window, whose corrected
// picture is saved and measured. The photographs are drawn through a known
// radial lens. Screenshots: distortion_*.png in the working folder.
#include "CaptureRoad.h"
#include "StatusCodes.h"
#include "StatusText.h"
#include "WindowShots.h"

#include <QDir>

namespace {

// The row (picture pixels, sub-pixel) of the first dark horizontal line below
// the light ground, in the columns X-3 .. X+3 of the grey picture IMG: the
// columns are averaged so that a crossing vertical line of the grid darkens
// every row alike, and the line is the centroid of its dip.
double topLineRow(const cv::Mat& img, int x)
{
    std::vector<double> mean(size_t(img.rows), 0.0);
    for (int y = 0; y < img.rows; ++y) {
        double s = 0;
        for (int c = x - 3; c <= x + 3; ++c)
            s += img.at<uchar>(y, c);
        mean[size_t(y)] = s / 7.0;
    }
    int y = 0;
    while (y < img.rows && mean[size_t(y)] < 180)   // a dark border of the picture
        ++y;
    while (y < img.rows && mean[size_t(y)] >= 130)
        ++y;
    double w = 0, m = 0;
    for (int r = std::max(0, y - 3); r < std::min(img.rows, y + 6); ++r) {
        const double dark = std::max(0.0, 200.0 - mean[size_t(r)]);
        w += dark;
        m += dark * r;
    }
    return w > 0 ? m / w : -1.0;
}

// How far the top line of the grid bows between the picture's centre column
// and the columns 0.3 of the width to either side (pixels; positive when
// the line's ends lie lower than its middle, as a barrel lens bows it).
double topLineBow(const cv::Mat& img)
{
    const int c = img.cols / 2, d = int(0.3 * img.cols);
    return (topLineRow(img, c - d) + topLineRow(img, c + d)) / 2.0 - topLineRow(img, c);
}

class Distortion : public ManualCapture
{
};

} // namespace

TEST_F(Distortion, ChessboardIsCapturedAnalysedAndReported)
{
    // A board of 36-pixel squares, 21 x 15 inner corners, through a barrel lens.
    const lenscharts::Lens lens{cv::Size(900, 700), 0.06};
    lenscharts::ChessChart b;
    b.square = 36;
    const QStringList lines = distortionReport(QStringLiteral("Chessboard"), lenscharts::drawChessboard(lens, b),
                                               QStringLiteral("board.png"), QStringLiteral("chessboard"));
    ASSERT_FALSE(lines.isEmpty());
    const QStringList tv = lineAfter(lines, QStringLiteral("SMIA TV Distortion %"));
    ASSERT_GE(tv.size(), 2);
    const double truth = lenscharts::smiaTruth(lens, b.square, b.halfCols, b.halfRows, b.shift);
    EXPECT_NEAR(tv[0].toDouble(), truth, 0.15) << truth;
    EXPECT_EQ(tv[1], QStringLiteral("Barrel"));
    // Every inner corner is among the intersection points of the report.
    const int head = lines.indexOf(QRegularExpression(QStringLiteral("^X,Y,Type,*$")));
    ASSERT_GE(head, 0) << lines.join(QLatin1Char('\n')).left(2000).toStdString();
    int points = 0;
    for (int i = head + 1; i < lines.size() && lines[i].contains(QLatin1String(",+")); ++i)
        ++points;
    EXPECT_EQ(points, (2 * b.halfCols + 1) * (2 * b.halfRows + 1));
}

TEST_F(Distortion, CorrectionWithKnownCoefficientStraightensTheGridAndSavesIt)
{
    // The grid of a barrel lens whose cubic coefficient is known: corrected
    // with it, the bowed lines come out straight.
    const lenscharts::Lens lens{cv::Size(900, 700), 0.06};
    const lenscharts::GridChart g = distortionGrid();
    const cv::Mat photo = lenscharts::drawGrid(lens, g);
    photoPath = photos.filePath(QStringLiteral("grid.png"));
    ASSERT_TRUE(cv::imwrite(photoPath.toStdString(), photo));
    ASSERT_GT(topLineBow(photo), 2.5);   // the photograph shows the lens

    QQuickWindow* dlg = p.choose(4, QStringLiteral("Grid"));
    ASSERT_NE(dlg, nullptr);
    click(dlg, visualChild(dlg->contentItem(), QStringLiteral("correctOnly")));
    QQuickWindow* corr = visibleWindow("corrOnly");
    ASSERT_NE(corr, nullptr);
    EXPECT_FALSE(dlg->isVisible());

    // Continue with the field empty: the window says what is missing and stays.
    click(corr, item(corr, "continueButton"));
    QQuickWindow* incomplete = visibleWindow("incomplete");
    ASSERT_NE(incomplete, nullptr);
    incomplete->grabWindow().save(QStringLiteral("distortion_correct_only_incomplete.png"));
    incomplete->close();
    EXPECT_TRUE(corr->isVisible());

    // The coefficient typed into its field, then the photograph picked.
    QQuickItem* k1 = item(corr, "k1");
    ASSERT_NE(k1, nullptr);
    const QPoint field = k1->mapToScene(QPointF(k1->property("labelWidth").toDouble() + 40, k1->height() / 2)).toPoint();
    QTest::mouseClick(corr, Qt::LeftButton, Qt::NoModifier, field);
    for (const char c : std::string("0.06"))
        QTest::keyClick(corr, c);
    ASSERT_EQ(k1->property("text").toString(), QStringLiteral("0.06"));
    corr->grabWindow().save(QStringLiteral("distortion_correct_only.png"));
    windowshots::checkAndShoot(corr, QStringLiteral("distortion_correct_only"));
    click(corr, item(corr, "continueButton"));
    ASSERT_TRUE(pickFile(photoPath));

    QQuickWindow* result = window("corrResImgOnly", 60000);
    ASSERT_NE(result, nullptr) << (p.rec.messages.isEmpty() ? QString() : p.rec.messages.last().text).toStdString();
    settled(result);
    result->grabWindow().save(QStringLiteral("distortion_correct_only_result.png"));
    windowshots::checkAndShoot(result, QStringLiteral("distortion_correct_only_result"));

    // Saved into a folder picked in the folder dialog.
    const QString folder = photos.filePath(QStringLiteral("corrected"));
    ASSERT_TRUE(QDir().mkpath(folder));
    click(result, item(result, "saveButton"));
    ASSERT_TRUE(pickFile(folder));
    ASSERT_TRUE(waitUntil([&] { return !QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files).isEmpty(); },
                          20000));
    EXPECT_TRUE(result->property("hasSaved").toBool());
    const QStringList saved = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    const cv::Mat corrected = cv::imread(QDir(folder).filePath(saved.first()).toStdString(), cv::IMREAD_GRAYSCALE);
    ASSERT_FALSE(corrected.empty());
    EXPECT_LT(std::fabs(topLineBow(corrected)), 1.0) << "before " << topLineBow(photo);
}

TEST_F(Distortion, APhotographWithoutTheChartEndsWithTheReasonAndThePageStays)
{
    // Even grey with noise: there is no chessboard to find.
    cv::Mat blank(700, 900, CV_8UC1, cv::Scalar(180));
    cv::Mat noise(blank.size(), CV_8UC1);
    cv::randn(noise, 0, 3);
    blank += noise;
    QQuickItem* caproi = openCapture(4, QStringLiteral("Chessboard"), blank, QStringLiteral("blank.png"));
    ASSERT_NE(caproi, nullptr);
    p.rec.messages.clear();
    drag(page, picture, distortionOutline().topLeft(), distortionOutline().bottomRight());
    QQuickWindow* adjust = visibleWindow("adjustRoiDialog");
    ASSERT_NE(adjust, nullptr);
    settled(adjust);
    click(adjust, visualChild(adjust->contentItem(), QStringLiteral("startAnalysisButton")));
    ASSERT_TRUE(waitUntil([&] { return !p.rec.messages.isEmpty(); }, 60000));
    // The message names what went wrong: no chart was found, and on a line
    // of its own what the point search missed.
    const QStringList lines = p.rec.messages.first().text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << p.rec.messages.first().text.toStdString();
    EXPECT_EQ(lines[0], errorText(TARVO_ERROR_CHART_NOT_FOUND));
    EXPECT_FALSE(lines[1].trimmed().isEmpty());
    QTest::qWait(500);
    QObject* st = caproi->property("st").value<QObject*>();
    EXPECT_FALSE(st->property("ifRunned").toBool());
    EXPECT_TRUE(st->property("imgObj").toList().isEmpty());
    EXPECT_EQ(window("resultSaveWindow", 500), nullptr);
    page->grabWindow().save(QStringLiteral("distortion_no_chart_page.png"));
    EXPECT_TRUE(page->isVisible() || adjust->isVisible()) << "nothing left to go on with";
}

TEST_F(Distortion, CorrectionOfAFileThatIsNoPictureEndsWithTheReasonAndLeavesNoCoefficientBehind)
{
    const QString path = photos.filePath(QStringLiteral("notes.jpg"));
    ASSERT_TRUE(tarvotest::writeBytes(path, QByteArray("notes, not a picture\n")));
    QQuickWindow* dlg = p.choose(4, QStringLiteral("Grid"));
    ASSERT_NE(dlg, nullptr);
    click(dlg, visualChild(dlg->contentItem(), QStringLiteral("correctOnly")));
    QQuickWindow* corr = visibleWindow("corrOnly");
    ASSERT_NE(corr, nullptr);
    QQuickItem* k1 = item(corr, "k1");
    ASSERT_NE(k1, nullptr);
    k1->setProperty("text", QStringLiteral("0.06"));
    p.rec.messages.clear();
    click(corr, item(corr, "continueButton"));
    ASSERT_TRUE(pickFile(path));
    ASSERT_TRUE(waitUntil([&] { return !p.rec.messages.isEmpty(); }, 30000));
    EXPECT_FALSE(p.rec.messages.first().text.trimmed().isEmpty());
    EXPECT_EQ(window("corrResImgOnly", 1000), nullptr);
    EXPECT_TRUE(p.main->isVisible());
    corr->close();

    // The coefficient of the failed correction is not carried into the next
    // analysis: a grid capture measures the lens and reports it.
    const lenscharts::Lens lens{cv::Size(900, 700), 0.06};
    const lenscharts::GridChart g = distortionGrid();
    QQuickItem* caproi = openCapture(4, QStringLiteral("Grid"), lenscharts::drawGrid(lens, g), QStringLiteral("grid.png"));
    ASSERT_NE(caproi, nullptr);
    p.rec.messages.clear();
    const QRectF outline = distortionOutline();
    EXPECT_EQ(captureAndAnalyse(caproi, outline, QStringLiteral("grid_after_correction")).size(), 3);
}

TEST_F(Distortion, CloseAllOnAnyResultWindowClosesTheWholeSet)
{
    const lenscharts::Lens lens{cv::Size(900, 700), 0.06};
    lenscharts::ChessChart b;
    b.square = 36;
    QQuickItem* caproi = openCapture(4, QStringLiteral("Chessboard"), lenscharts::drawChessboard(lens, b),
                                     QStringLiteral("board.png"));
    ASSERT_NE(caproi, nullptr);
    const QList<QQuickWindow*> windows = captureAndAnalyse(caproi, distortionOutline(), QStringLiteral("closeall"));
    ASSERT_EQ(windows.size(), 3);
    // The last window's button, as the operator clicks it.
    QQuickWindow* last = windows.last();
    QQuickItem* closeAll = item(last, "closeAllButton");
    ASSERT_NE(closeAll, nullptr);
    click(last, closeAll);
    QObject* st = caproi->property("st").value<QObject*>();
    EXPECT_TRUE(waitUntil([&] { return st->property("imgObj").toList().isEmpty(); }));
    for (QWindow* w : QGuiApplication::topLevelWindows())
        for (const char* name : {"distortResultType", "distortKeyPoints", "lensGeoDist"})
            EXPECT_FALSE(w->objectName() == QLatin1String(name) && w->isVisible()) << name;
}
