#pragma once
// The manual capture road from the real main window: the chart chosen and
// its settings confirmed, the photograph picked in the file dialog, the chart
// outline dragged over the capture picture, the analysis started from the
// adjust dialog, the result windows shown and the save window confirmed.
#include "MainWindowProgram.h"

#include "../TarvoLib/ColorChartFixture.h"
#include "../TarvoLib/LensCharts.h"
#include "../TarvoLib/ToneChartFixture.h"
#include "CsvReader.h"
#include "TestSupport.h"
#include "SettingPage/gdcwSet/DensityFile.h"

#include "Color24Output.h"
#include "GrayChartOutput.h"
#include "ScalarGrid.h"
#include <cmath>
#include "WindowPictureCompare.h"
#include "WindowShots.h"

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
        windowshots::checkAndShoot(adjust, QStringLiteral("capture_%1_adjust").arg(name));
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
        {
            windows[i]->grabWindow().save(QStringLiteral("capture_%1_result_%2.png").arg(name).arg(i));
            windowshots::checkAndShoot(windows[i], QStringLiteral("capture_%1_result_%2").arg(name).arg(i));
        }
        page->grabWindow().save(QStringLiteral("capture_%1_page.png").arg(name));
        windowshots::checkAndShoot(page, QStringLiteral("capture_%1_page").arg(name));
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
        if (done.isEmpty()) {
            EXPECT_TRUE(done.wait(60000));
        }
        if (done.isEmpty())
            return out;
        out.ok = done.first().at(0).toBool();
        out.message = done.first().at(1).toString();
        for (const QVariant& f : caproi->property("savedFiles").toList())
            out.files << f.toString();
        return out;
    }

    // Each saved window picture among FILES against its window as it shows
    // now: the same size, and the same pixels but for the JPEG's blur of
    // edges. Both go to the working folder as picture_<photo>_<i>_*.png.
    void expectPicturesLookAsWindows(QQuickItem* caproi, const QStringList& files)
    {
        if (!windowshots::onRealDisplay())
            return;   // (the offscreen platform grabs no whole windows)
        QObject* st = caproi->property("st").value<QObject*>();
        const QVariantList shown = st->property("imgObj").toList();
        const QString photo = QFileInfo(photoPath).completeBaseName();
        for (int i = 0; i < shown.size(); ++i) {
            auto* window = qobject_cast<QQuickWindow*>(shown[i].value<QObject*>());
            if (!window || !window->isVisible())
                continue;
            SCOPED_TRACE(window->title().toStdString());
            auto* item = window->property("chit").value<QQuickItem*>();
            ASSERT_NE(item, nullptr);
            const QString tag = QStringLiteral("_%1_Zentak_Shoot_").arg(i);
            QString file;
            for (const QString& f : files)
                if (QFileInfo(f).fileName().contains(tag))
                    file = f;
            ASSERT_FALSE(file.isEmpty()) << "no picture of window " << i;
            const QImage saved(file);
            QRect part;
            const QImage onScreen = picturecompare::visiblePart(window, item, &part);
            const QString stem = QStringLiteral("picture_%1_%2").arg(photo).arg(i);
            saved.save(stem + QStringLiteral("_saved.png"));
            onScreen.save(stem + QStringLiteral("_window.png"));
            // The whole item is saved, also where the window shows only part of it.
            // (An item of a fractional size grabs to its size rounded either way.)
            EXPECT_LE(std::abs(saved.width() - item->width()), 1.0);
            EXPECT_LE(std::abs(saved.height() - item->height()), 1.0);
            const double same = picturecompare::sameLuminanceShare(saved.copy(part), onScreen, 24);
            EXPECT_GT(same, 0.99);
        }
    }

    // Saves, expects every file written (PICTURES window pictures among
    // them, each looking as its window does), and returns the lines of the
    // summary file NAME, whose header names the chart family KEY.
    QStringList saveAndRead(QQuickItem* caproi, int pictures, const QString& name, const QString& key)
    {
        const SaveOutcome saved = save(caproi);
        EXPECT_TRUE(saved.ok) << saved.message.toStdString();
        EXPECT_EQ(pictureCount(saved.files), pictures);
        expectPicturesLookAsWindows(caproi, saved.files);
        const QStringList lines = csvLines(resultsFolder() + name);
        EXPECT_FALSE(lines.isEmpty()) << name.toStdString();
        if (!lines.isEmpty() && !key.isEmpty()) {
            EXPECT_TRUE(lines[0].contains(key)) << lines[0].toStdString();
        }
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

    // The outline 12 pixels inside a 900 x 700 photograph, in picture pixels.
    static QRectF distortionOutline()
    {
        return QRectF(12 * g_fRoiScaleX, 12 * g_fRoiScaleY, 876 * g_fRoiScaleX, 676 * g_fRoiScaleY);
    }

    // A grid of 36-pixel pitch, 23 x 17 crossings, in a 900 x 700 photograph.
    static lenscharts::GridChart distortionGrid()
    {
        lenscharts::GridChart g;
        g.halfCols = 11;
        g.halfRows = 8;
        return g;
    }

    // Captures the distortion chart CHART in PHOTO (saved as FILE) inside
    // the distortion outline, expects its three result windows, saves, and
    // returns the lines of the summary file.
    QStringList distortionReport(const QString& chart, const cv::Mat& photo, const QString& file, const QString& shots)
    {
        QQuickItem* caproi = openCapture(4, chart, photo, file);
        if (!caproi)
            return {};
        const QList<QQuickWindow*> windows = captureAndAnalyse(caproi, distortionOutline(), shots);
        EXPECT_EQ(windows.size(), 3);
        if (windows.size() != 3)
            return {};
        return saveAndRead(caproi, 3, QFileInfo(file).completeBaseName() + QStringLiteral("_summary.csv"),
                           QStringLiteral("Type_DistordChart"));
    }

    QString resultsFolder() const { return QFileInfo(photoPath).absolutePath() + QStringLiteral("/Results/"); }

    Program p;
    QTemporaryDir photos;
    QString photoPath;
    QQuickWindow* page = nullptr;
    QQuickItem* picture = nullptr;
};

} // namespace
