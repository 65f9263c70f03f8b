// The manual capture of the grey-step, distortion, colour and white-balance
// charts, driven from the real main window (started in-process as start-up
// starts it) on a virtual X display: the chart is chosen and its settings
// confirmed, a rendered photograph is picked in the file dialog, the chart outline is dragged
// over the capture picture with the mouse, the adjust dialog starts the
// analysis, the result windows open, and the save window writes the files,
// which are read back. Screenshots: capture_*.png in the working folder.
#include "MainWindowProgram.h"

#include "../TarvoLib/ColorChartFixture.h"
#include "../TarvoLib/LensCharts.h"
#include "../TarvoLib/ToneChartFixture.h"
#include "CsvReader.h"
#include "TestSupport.h"
#include "SettingPages/DensityFile.h"

#include "Color24Output.h"
#include "GrayChartOutput.h"
#include "ScalarGrid.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QWindow>

#include <opencv2/imgcodecs.hpp>

#include <functional>

using namespace mainwindow;

namespace {

// The visible window named NAME (an expectation when it never shows).
QQuickWindow* visibleWindow(const char* name)
{
    QQuickWindow* w = window(name, 20000);
    EXPECT_NE(w, nullptr) << "no window " << name;
    return w;
}

// Waits until WINDOW has kept its size and the place of its content for
// half a second (the window follows its content's size while it opens).
void settled(QQuickWindow* window)
{
    QSize last;
    QElapsedTimer still;
    still.start();
    waitUntil([&] {
        if (window->size() != last) {
            last = window->size();
            still.restart();
        }
        return still.elapsed() > 500;
    }, 15000);
}

// A rectangle of picture pixels as scene pixels of the item's window.
QPointF scenePoint(QQuickItem* picture, double x, double y)
{
    return picture->mapToScene(QPointF(x, y));
}

// Drags over WINDOW from A to B (picture pixels of PICTURE) as a hand does.
void drag(QQuickWindow* window, QQuickItem* picture, QPointF a, QPointF b)
{
    const QPoint pa = scenePoint(picture, a.x(), a.y()).toPoint();
    const QPoint pb = scenePoint(picture, b.x(), b.y()).toPoint();
    QTest::mouseMove(window, pa);
    QTest::qWait(30);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, pa);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(window, pa + (pb - pa) * i / steps);
        QTest::qWait(20);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, pb);
    QTest::qWait(50);
}

// The chart outline (picture pixels) whose patch grid of COLS x ROWS (vertical
// gap divisor VDIV, margins MX, MY) puts its patch centres on a chart whose
// first patch centre is FIRST and whose patches are PITCH apart (picture
// pixels); for a single row the patches are PATCHH high.
QRectF outlineFor(int cols, int rows, double vdiv, double mx, double my, QPointF first, QSizeF pitch, double patchH = 0)
{
    const double w = (cols * pitch.width() + 2 * mx) / (1.0 + 1.0 / (2.0 * cols));
    const double pw = pitch.width() - w / cols / 2;
    double h = 0, ph = 0;
    if (rows == 1) {
        ph = patchH;
        h = ph + 2 * my;
    } else {
        h = (rows * pitch.height() + 2 * my) / (1.0 + 1.0 / (rows * vdiv));
        ph = pitch.height() - h / rows / vdiv;
    }
    return QRectF(first.x() - mx - pw / 2, first.y() - my - ph / 2, w, h);
}

void confirm(QQuickWindow* dlg) { click(dlg, item(dlg, "importButton")); }

struct SaveOutcome
{
    bool ok = false;
    QString message;
    QStringList files;
    QList<QQuickWindow*> windows;
};

QStringList csvLines(const QString& path)
{
    QByteArray bytes;
    if (!tarvotest::readBytes(path, &bytes))
        return {};
    return QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The cells after KEY on the first line that starts with KEY.
QStringList lineAfter(const QStringList& lines, const QString& key)
{
    for (const QString& l : lines)
        if (l.startsWith(key + QLatin1Char(',')))
            return l.mid(key.size() + 1).split(QLatin1Char(','));
    return {};
}

int pictureCount(const QStringList& files)
{
    int n = 0;
    for (const QString& f : files)
        if (f.endsWith(QLatin1String(".jpg")) && !QImage(f).isNull())
            ++n;
    return n;
}

class ManualCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.ok);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p.main));
        ASSERT_TRUE(photos.isValid());
    }
    void TearDown() override
    {
        EXPECT_TRUE(g_qmlWarnings.isEmpty()) << g_qmlWarnings.join(QLatin1Char('\n')).toStdString();
    }

    // Chooses the chart, confirms its settings and picks PHOTO in the
    // photograph prompt; returns the capture page (its picture shown).
    QQuickItem* openCapture(int family, const QString& chart, const cv::Mat& photo, const QString& file,
                            const std::function<void(QQuickWindow*)>& settings = nullptr)
    {
        QQuickWindow* dlg = p.choose(family, chart);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return nullptr;
        if (settings)
            settings(dlg);
        photoPath = photos.filePath(file);
        EXPECT_TRUE(cv::imwrite(photoPath.toStdString(), photo));
        confirm(dlg);
        EXPECT_TRUE(pickFile(photoPath));
        page = visibleWindow("analysisPage");
        if (!page)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
        QQuickItem* caproi = visualChild(page->contentItem(), QStringLiteral("caproi"));
        EXPECT_NE(caproi, nullptr);
        if (!caproi)
            return nullptr;
        picture = visualChild(caproi, QStringLiteral("capturePicture"));
        EXPECT_TRUE(waitUntil([&] { return picture->width() > 0; }, 10000));
        settled(page);
        return caproi;
    }

    // Drags OUTLINE (picture pixels), starts the analysis from the adjust
    // dialog and returns the result windows once they are shown.
    QList<QQuickWindow*> captureAndAnalyse(QQuickItem* caproi, const QRectF& outline, const QString& name)
    {
        drag(page, picture, outline.topLeft(), outline.bottomRight());
        page->grabWindow().save(QStringLiteral("capture_%1_drawn.png").arg(name));
        QQuickWindow* adjust = visibleWindow("adjustRoiDialog");
        if (!adjust)
            return {};
        EXPECT_TRUE(QTest::qWaitForWindowExposed(adjust));
        settled(adjust);
        adjust->grabWindow().save(QStringLiteral("capture_%1_adjust.png").arg(name));
        QQuickItem* start = visualChild(adjust->contentItem(), QStringLiteral("startAnalysisButton"));
        EXPECT_TRUE(start && start->isEnabled());
        if (!start)
            return {};
        click(adjust, start);
        QObject* st = caproi->property("st").value<QObject*>();
        if (!waitUntil([&] { return st->property("ifRunned").toBool() || !p.rec.messages.isEmpty(); }, 60000)
            || !st->property("ifRunned").toBool()) {
            ADD_FAILURE() << "no result arrived: "
                          << (p.rec.messages.isEmpty() ? QString() : p.rec.messages.last().text).toStdString();
            return {};
        }
        QList<QQuickWindow*> windows;
        for (const QVariant& v : st->property("imgObj").toList())
            if (auto* w = qobject_cast<QQuickWindow*>(v.value<QObject*>()))
                windows << w;
        for (QQuickWindow* w : windows)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(1500);   // charts and pictures settle
        for (int i = 0; i < windows.size(); ++i)
            windows[i]->grabWindow().save(QStringLiteral("capture_%1_result_%2.png").arg(name).arg(i));
        page->grabWindow().save(QStringLiteral("capture_%1_page.png").arg(name));
        return windows;
    }

    // Confirms the save window that the analysis opened and waits for the
    // page to finish its save.
    SaveOutcome save(QQuickItem* caproi)
    {
        SaveOutcome out;
        QQuickWindow* saveWin = visibleWindow("resultSaveWindow");
        if (!saveWin)
            return out;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(saveWin));
        QSignalSpy done(caproi, SIGNAL(saveDone(bool, QString)));
        click(saveWin, visualChild(saveWin->contentItem(), QStringLiteral("yesButton")));
        if (done.isEmpty())
            EXPECT_TRUE(done.wait(60000));
        if (done.isEmpty())
            return out;
        out.ok = done.first().at(0).toBool();
        out.message = done.first().at(1).toString();
        for (const QVariant& f : caproi->property("savedFiles").toList())
            out.files << f.toString();
        return out;
    }

    // Saves, expects every file written (PICTURES window pictures among
    // them), and returns the lines of the summary file NAME, whose header
    // names the chart family KEY.
    QStringList saveAndRead(QQuickItem* caproi, int pictures, const QString& name, const QString& key)
    {
        const SaveOutcome saved = save(caproi);
        EXPECT_TRUE(saved.ok) << saved.message.toStdString();
        EXPECT_EQ(pictureCount(saved.files), pictures);
        const QStringList lines = csvLines(resultsFolder() + name);
        EXPECT_FALSE(lines.isEmpty()) << name.toStdString();
        if (!lines.isEmpty() && !key.isEmpty())
            EXPECT_TRUE(lines[0].contains(key)) << lines[0].toStdString();
        return lines;
    }

    // A 24-patch chart of 80-pixel patches in the middle of a 900 x 700 photograph.
    static colorfixture::ChartSpec chartSpec()
    {
        colorfixture::ChartSpec spec;
        spec.image = cv::Size(900, 700);
        spec.centre = cv::Point2f(450, 350);
        spec.patch = 80;
        spec.gap = 16;
        return spec;
    }

    // The outline whose 6 x 4 grid lies on the patches of the colour chart CH.
    static QRectF colourOutline(const colorfixture::Chart& ch, const colorfixture::ChartSpec& spec)
    {
        const double pitch = spec.patch + spec.gap;
        return outlineFor(6, 4, 2, 15, 15, QPointF(ch.centres[0].x * g_fRoiScaleX, ch.centres[0].y * g_fRoiScaleY),
                          QSizeF(pitch * g_fRoiScaleX, pitch * g_fRoiScaleY));
    }

    QString resultsFolder() const { return QFileInfo(photoPath).absolutePath() + QStringLiteral("/Results/"); }

    Program p;
    QTemporaryDir photos;
    QString photoPath;
    QQuickWindow* page = nullptr;
    QQuickItem* picture = nullptr;
};

} // namespace

TEST_F(ManualCapture, DistortionGridIsCapturedAnalysedAndReported)
{
    // A grid of 36-pixel pitch through a barrel lens (k 0.06).
    lenscharts::Lens lens{cv::Size(900, 700), 0.06};
    lenscharts::GridChart g;
    g.halfCols = 11;
    g.halfRows = 8;
    const cv::Mat photo = lenscharts::drawGrid(lens, g);
    QQuickItem* caproi = openCapture(4, QStringLiteral("Grid"), photo, QStringLiteral("grid.png"));
    ASSERT_NE(caproi, nullptr);
    // The outline around the whole grid, in picture pixels.
    const QRectF outline(12 * g_fRoiScaleX, 12 * g_fRoiScaleY, 876 * g_fRoiScaleX, 676 * g_fRoiScaleY);
    const QList<QQuickWindow*> windows = captureAndAnalyse(caproi, outline, QStringLiteral("distortion"));
    ASSERT_EQ(windows.size(), 3);
    const QStringList lines = saveAndRead(caproi, 3, QStringLiteral("grid_summary.csv"), QStringLiteral("Type_DistordChart"));
    ASSERT_FALSE(lines.isEmpty());
    const QStringList tv = lineAfter(lines, QStringLiteral("SMIA TV Distortion %"));
    ASSERT_GE(tv.size(), 2);
    const double truth = lenscharts::smiaTruth(lens, g.pitch, g.halfCols, g.halfRows);
    EXPECT_NEAR(tv[0].toDouble(), truth, 0.15) << truth;
    EXPECT_EQ(tv[1], QStringLiteral("Barrel"));
    EXPECT_EQ(lineAfter(lines, QStringLiteral("Selected calculation")).value(0), QStringLiteral("3rd Order"));
    EXPECT_TRUE(lines.contains(QStringLiteral("TABLE 1,")) || lines.join(QLatin1Char('\n')).contains(QStringLiteral("Intersection points")));
}

TEST_F(ManualCapture, ColourChartIsCapturedWithItsGreyRowAndReported)
{
    std::vector<cv::Scalar> colours;
    for (const CvScalar& s : g_colorCheckerRef[0])
        colours.emplace_back(s.val[0], s.val[1], s.val[2]);
    colorfixture::ChartSpec spec = chartSpec();
    spec.noiseSigma = 1.0;
    const colorfixture::Chart ch = colorfixture::renderChart(colours, 4, 6, spec);
    // The operator takes the first built-in reference set.
    QQuickItem* caproi = openCapture(5, QStringLiteral("ColorChecker24"), ch.image, QStringLiteral("colour.png"),
                                     [](QQuickWindow* dlg) {
                                         click(dlg, visualChild(dlg->contentItem(), QStringLiteral("defaultButton1")));
                                     });
    ASSERT_NE(caproi, nullptr);
    const QList<QQuickWindow*> windows = captureAndAnalyse(caproi, colourOutline(ch, spec), QStringLiteral("colour"));
    // The grey row's window (when its page is there) and the colour windows.
    ASSERT_GE(windows.size(), 3);
    {
        QObject* st = caproi->property("st").value<QObject*>();
        const QVariantList records = st->property("resClassBp").toList();
        ASSERT_EQ(records.size(), 2);
        auto* colour = qobject_cast<Color24Output*>(records[1].value<QObject*>());
        ASSERT_NE(colour, nullptr);
        ASSERT_TRUE(colour->sbgr && colour->dbgr);
        ASSERT_EQ(colour->rows, 4);
        ASSERT_EQ(colour->cols, 6);
        // The patches were photographed in their reference colours.
        for (int k = 0; k < 24; ++k)
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(colour->sbgr[k / 6][k % 6].val[c], g_colorCheckerRef[0][k].val[c], 0.5) << k;
                EXPECT_NEAR(colour->dbgr[k / 6][k % 6].val[c], g_colorCheckerRef[0][k].val[c], 1.5) << k;
            }
        EXPECT_LT(colour->labErr, 1.0f);
    }
    const QStringList lines = saveAndRead(caproi, windows.size(), QStringLiteral("colour_summary.csv"),
                                          QStringLiteral("Type_ColorChart"));
    ASSERT_FALSE(lines.isEmpty());
    // The patches were photographed in their reference colours: every
    // colour difference in the report is small.
    int deltas = 0;
    for (const QString& l : lines)
        if (l.startsWith(QLatin1String("Mean  Delta-E*")) || l.startsWith(QLatin1String("Max  Delta-E*"))) {
            ++deltas;
            EXPECT_LT(l.section(QLatin1Char(','), 1, 1).toDouble(), 3.0) << l.toStdString();
        }
    EXPECT_EQ(deltas, 8);
    EXPECT_FALSE(lineAfter(lines, QStringLiteral("Exposure Error (f-stops)")).isEmpty());
}

TEST_F(ManualCapture, WhiteBalanceChartIsCapturedAndItsFilesWritten)
{
    // Neutral patches from light to dark: a camera with a correct white balance.
    std::vector<cv::Scalar> colours;
    for (int k = 0; k < 24; ++k)
        colours.push_back(cv::Scalar::all(235 - 8 * k));
    const colorfixture::ChartSpec spec = chartSpec();
    const colorfixture::Chart ch = colorfixture::renderChart(colours, 4, 6, spec);
    QQuickItem* caproi = openCapture(6, QStringLiteral("WhiteBalance24"), ch.image, QStringLiteral("wb.png"),
                                     [](QQuickWindow* dlg) {
                                         visualChild(dlg->contentItem(), QStringLiteral("rowSpin"))->setProperty("value", 4);
                                         visualChild(dlg->contentItem(), QStringLiteral("colSpin"))->setProperty("value", 6);
                                     });
    ASSERT_NE(caproi, nullptr);
    const QList<QQuickWindow*> windows = captureAndAnalyse(caproi, colourOutline(ch, spec), QStringLiteral("white_balance"));
    ASSERT_EQ(windows.size(), 1);
    const QStringList lines = saveAndRead(caproi, 1, QStringLiteral("wb_summary.csv"), QStringLiteral("Type_WhiteBalance"));
    ASSERT_FALSE(lines.isEmpty());
    // Neutral patches: no cast anywhere, the balance is normal.
    const QStringList verdict = lineAfter(lines, QStringLiteral("White balance"));
    ASSERT_GE(verdict.size(), 2);
    EXPECT_LT(verdict[0].toDouble(), 0.5);
    EXPECT_EQ(verdict[1], QStringLiteral("Normal"));
    const int head = lines.indexOf(QRegularExpression(QStringLiteral("^Entry,Colour difference,Cast,.*")));
    ASSERT_GE(head, 0);
    int entries = 0;
    for (int i = head + 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char(','));
        bool number = false;
        const double entry = cells[0].toDouble(&number);
        if (!number || cells.size() < 3)
            break;
        EXPECT_EQ(entry, double(entries));
        EXPECT_LT(cells[1].toDouble(), 0.5) << lines[i].toStdString();
        EXPECT_EQ(cells[2].toDouble(), 0.0) << lines[i].toStdString();
        ++entries;
    }
    EXPECT_GE(entries, 2);
}

TEST_F(ManualCapture, GreyChartIsCapturedAndAnalysed)
{
    // The grey table the settings page chose, its layout and its densities;
    // the chart is rendered with them through gamma 0.45.
    QQuickWindow* dlg = p.choose(3, QStringLiteral("GrayScale12"));
    ASSERT_NE(dlg, nullptr);
    int table = -1;
    QMetaObject::invokeMethod(p.context("SetPageDtOffer"), "getTypeGry", Q_RETURN_ARG(int, table));
    struct Layout { int cols, rows; double vdiv, mx; };
    const Layout layouts[] = {{20, 1, 3, 15}, {9, 2, 2, 15}, {11, 2, 2, 15}, {13, 2, 2, 15}, {20, 2, 1.5, 5}, {10, 2, 2, 15}};
    ASSERT_TRUE(table >= 0 && table < 6) << table;
    const Layout lay = layouts[table];
    const QVector<float> den = builtInGreyDensities(table);
    ASSERT_GE(den.size(), lay.cols * lay.rows);
    const std::vector<float> d(den.begin(), den.begin() + lay.cols * lay.rows);
    const int side = 44;
    const tonefixture::Chart ch = tonefixture::renderChart(d, 0.45, 1.0, cv::Scalar::all(1.0), true, 5, lay.cols, side, 32);
    QQuickItem* caproi = openCapture(3, QStringLiteral("GrayScale12"), ch.image, QStringLiteral("grey.png"));
    ASSERT_NE(caproi, nullptr);
    const QPointF first(side * g_fRoiScaleX, side * g_fRoiScaleY);
    const QRectF outline = outlineFor(lay.cols, lay.rows, lay.vdiv, lay.mx, 15, first,
                                      QSizeF(side * g_fRoiScaleX, side * g_fRoiScaleY), 0.6 * side * g_fRoiScaleY);
    const QList<QQuickWindow*> windows = captureAndAnalyse(caproi, outline, QStringLiteral("grey"));
    QObject* st = caproi->property("st").value<QObject*>();
    const QVariantList records = st->property("resClassBp").toList();
    ASSERT_EQ(records.size(), 1);
    auto* grey = qobject_cast<GrayChartOutput*>(records[0].value<QObject*>());
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->m_nResult, 0);
    EXPECT_NEAR(grey->gamma, 0.45, 0.02);
    // The save writes the grey-chart file and one picture per window.
    const QStringList lines = saveAndRead(caproi, windows.size(), QStringLiteral("grey_summary.csv"), QString());
    ASSERT_FALSE(lines.isEmpty());
    const QStringList gamma = lineAfter(lines, QStringLiteral("gammma:"));
    ASSERT_FALSE(gamma.isEmpty());
    EXPECT_NEAR(gamma[0].toDouble(), 0.45, 0.02);
}
