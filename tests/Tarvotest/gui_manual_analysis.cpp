// The manual road of every single-ROI chart family from the real main window
// of the program, driven as a user drives it on a virtual display: a chart is
// chosen, its settings are confirmed, the photograph is picked in the file
// dialog, a ROI is drawn with the rubber band on the analysis page, trimmed
// with the fine-move pad of its dialog, and the analysis is started; the
// kind's result windows and the save window open. The photographs have known
// answers. Screenshots: manual_*.png in the working folder.
#include "ManualPhotos.h"
#include "MainWindowProgram.h"

#include "DRMoreSetting.h"
#include "DynamicRangeOutput.h"
#include "MtfResult.h"
#include "ObjectBase.h"
#include "ResultPages/ResultInterface.h"
#include "Roi.h"
#include "SDrPatchInfo.h"
#include "SFRSetting.h"
#include "SettingPage/SetPageData.h"
#include "SiemensStarOutput.h"
#include "TestSupport.h"
#include "WindowShots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace mainwindow;
using namespace manualphotos;

namespace {

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

// QML warnings and errors of the pages.
void collect(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    static const QRegularExpression qml(QStringLiteral("^(qrc:/|file:/)|TypeError|ReferenceError|Binding loop|"
                                                       "Cannot assign|is not a type|QQmlComponent"));
    if ((type == QtWarningMsg || type == QtCriticalMsg) && qml.match(msg).hasMatch())
        g_warnings << msg;
    if (g_previous)
        g_previous(type, ctx, msg);
}

void shot(QQuickWindow* w, const QString& name)
{
    QTest::qWait(300);
    w->grabWindow().save(QStringLiteral("manual_%1.png").arg(name));
    windowshots::checkAndShoot(w, QStringLiteral("manual_%1").arg(name));
}

// A drag with the left button over ITEM from A to B (item pixels).
void drag(QQuickItem* it, QPointF a, QPointF b)
{
    QQuickWindow* w = it->window();
    const QPoint from = it->mapToScene(a).toPoint();
    const QPoint to = it->mapToScene(b).toPoint();
    // A coarse drag as a hand makes it: the first move lands far from the
    // press and the last one short of the release. The ROI spans press to
    // release all the same. The pointer rests over the press point first,
    // as a hand's does.
    QTest::mouseMove(w, from);
    QTest::qWait(30);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 3; ++i)
        QTest::mouseMove(w, from + (to - from) * (i - 0.1) / 3, 10);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to, 10);
    QTest::qWait(100);
}

QRect roiRect(Program& p)
{
    auto* roi = qobject_cast<Roi*>(p.context("RoiImgOffer")->property("roi").value<QObject*>());
    return roi ? QRect(roi->x, roi->y, roi->width, roi->height) : QRect();
}

// A photograph of the test's own in the program's scratch folder.
QString savePhoto(Program& p, const cv::Mat& img, const char* name)
{
    const QString path = p.dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(tarvotest::writeImage(path, img));
    return path;
}

// Confirms the save window the analysis opened and expects the files NAMES in
// "Results/" beside the photograph; a picture NOT_WRITTEN must not appear.
void saveAndExpect(Program& p, const QStringList& names, const QString& notWritten = QString())
{
    QQuickWindow* save = window("saveWindow");
    ASSERT_NE(save, nullptr);
    click(save, item(save, "yesButton"));
    const QDir results(p.dir.filePath(QStringLiteral("Results")));
    EXPECT_TRUE(waitUntil([&] {
        for (const QString& n : names)
            if (!results.exists(n))
                return false;
        return true;
    })) << results.entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    if (!notWritten.isEmpty()) {
        QTest::qWait(500);
        EXPECT_FALSE(results.exists(notWritten));
    }
    auto* finished = qobject_cast<QQuickWindow*>(save->property("messageDialog").value<QObject*>());
    if (finished && waitUntil([&] { return finished->isVisible(); }))
        click(finished, item(finished, "acceptButton"));
}

} // namespace

class ManualRoad : public ::testing::Test
{
protected:
    // One program for the whole run, as in the real process: the objects
    // start-up creates outlive every page.
    static void SetUpTestSuite()
    {
        g_previous = qInstallMessageHandler(collect);
        s_program = new Program();
    }
    static void TearDownTestSuite()
    {
        delete s_program;
        s_program = nullptr;
        qInstallMessageHandler(g_previous);
    }
    void SetUp() override
    {
        g_warnings.clear();
        ASSERT_TRUE(p.ok);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p.main));
    }
    void TearDown() override
    {
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
    }

    // Chart NAME of FAMILY (method entry METHOD of the settings dialog when
    // given), settings confirmed, PHOTO picked: the analysis page.
    QQuickWindow* openPhoto(int family, const char* name, const QString& photo, int method = -1,
                            const std::function<void(QQuickWindow*)>& configure = nullptr)
    {
        QQuickWindow* settings = p.choose(family, QString::fromLatin1(name));
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return nullptr;
        if (method >= 0) {
            item(settings, "dropchoice")->setProperty("currentIndex", method);
            QTest::qWait(400);
        }
        if (configure)
            configure(settings);
        click(settings, item(settings, "importButton"));
        EXPECT_TRUE(pickFile(photo));
        return window("analysisPage");
    }

    // Draws the ROI R (picture pixels) on the analysis page PAGE; returns the
    // fine-adjustment dialog named DLG that opens for it.
    QQuickWindow* drawRoi(QQuickWindow* page, const QRectF& r, const char* dlg)
    {
        QQuickItem* area = item(page, "drawArea");
        EXPECT_NE(area, nullptr);
        if (!area)
            return nullptr;
        const double s = p.context("imgOffer")->property("scale").toDouble();
        drag(area, r.topLeft() * s, r.bottomRight() * s);
        return window(dlg);
    }

    // The slanted-edge record the result windows show.
    const MtfResult* shownRecord() const
    {
        auto* results = qobject_cast<ResultInterface*>(p.context("ResultInterface"));
        return results ? qobject_cast<const MtfResult*>(results->result()) : nullptr;
    }

    static Program* s_program;
    Program& p = *s_program;
};
Program* ManualRoad::s_program = nullptr;

TEST_F(ManualRoad, SlantedEdgeTrimmedWithThePadGivesItsMtf50InTheResultWindows)
{
    const double sigma = 1.5;
    const QString photo = savePhoto(p, edgePhoto(sigma), "edge.png");
    QQuickWindow* page = openPhoto(0, "SlantedEdge", photo, 1);
    ASSERT_NE(page, nullptr);

    // A drag of 5 pixels draws nothing; the page stays.
    drag(item(page, "drawArea"), QPointF(20, 20), QPointF(25, 60));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(p.context("RoiLists")->property("roiList").toList().size(), 0);
    shot(page, "edge_page");

    // A release right of the photograph is refused with the out-of-bounds
    // window; its OK closes it and no ROI is added.
    drag(item(page, "drawArea"), QPointF(200, 150), QPointF(250, 190));
    QQuickWindow* refused = window("outOfBounds");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(item(refused, "outOfBoundsText")->property("text").toString(),
              QStringLiteral("Out of bounds, \nplease reselect !"));
    shot(refused, "edge_out_of_bounds");
    click(refused, item(refused, "outOfBoundsOk"));
    EXPECT_FALSE(refused->isVisible());
    EXPECT_EQ(p.context("RoiLists")->property("roiList").toList().size(), 0);

    // A TV-line dialog before left the crop without margin; the SFR dialog
    // brings its margin back.
    p.context("RoiImgOffer")->setProperty("padding", 0);
    QQuickWindow* dlg = drawRoi(page, QRectF(44, 50, 101, 100), "sfrFineDlg");
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(roiRect(p), QRect(44, 50, 101, 100));

    // Rough, tiny and normal steps of the whole ROI, then every edge out and
    // back by one pixel.
    click(dlg, item(dlg, "stepRough"));
    click(dlg, item(dlg, "moveRight"));
    EXPECT_EQ(roiRect(p), QRect(69, 50, 101, 100));
    click(dlg, item(dlg, "stepTiny"));
    click(dlg, item(dlg, "moveRight"));
    click(dlg, item(dlg, "edge3"));
    EXPECT_EQ(roiRect(p), QRect(70, 50, 100, 100));
    click(dlg, item(dlg, "stepNormal"));
    click(dlg, item(dlg, "moveDown"));
    EXPECT_EQ(roiRect(p), QRect(70, 55, 100, 100));
    click(dlg, item(dlg, "moveUp"));
    click(dlg, item(dlg, "stepTiny"));
    const struct { const char* button; QRect after; } edges[] = {
        {"edge0", QRect(70, 49, 100, 101)}, {"edge1", QRect(70, 50, 100, 100)},
        {"edge2", QRect(70, 50, 101, 100)}, {"edge3", QRect(70, 50, 100, 100)},
        {"edge4", QRect(70, 50, 100, 101)}, {"edge5", QRect(70, 50, 100, 100)},
        {"edge6", QRect(69, 50, 101, 100)}, {"edge7", QRect(70, 50, 100, 100)},
    };
    for (const auto& e : edges) {
        click(dlg, item(dlg, e.button));
        EXPECT_EQ(roiRect(p), e.after) << e.button;
    }
    // The crop with its margin is what the dialog shows.
    QQuickItem* picture = item(dlg, "roiImage");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->property("sourceSize").toSize(), QSize(140, 140));
    shot(dlg, "edge_dialog");

    click(dlg, item(dlg, "startButton"));
    QQuickWindow* mtf = window("mtfImg");
    QQuickWindow* esf = window("esfImg");
    ASSERT_NE(mtf, nullptr);
    ASSERT_NE(esf, nullptr);
    EXPECT_NE(window("saveWindow"), nullptr);
    QTest::qWait(600);
    // The table shows the record's MTF50 of the green plane, in cycles per
    // pixel with two decimals.
    const MtfResult* record = shownRecord();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->mtf50.size(), 4);
    QQuickItem* cell = item(mtf, "cell_1_2");
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(cell->property("text").toString().toDouble(), record->mtf50[1], 0.0051);
    // The group stands side by side.
    EXPECT_LT(esf->x(), mtf->x());
    shot(mtf, "edge_mtf");
    shot(esf, "edge_esf");

    // "是" in the save window writes the summary file and a picture of each
    // result window into "Results/" beside the photograph.
    QQuickWindow* save = window("saveWindow");
    ASSERT_NE(save, nullptr);
    click(save, item(save, "yesButton"));
    const QString results = p.dir.filePath(QStringLiteral("Results/"));
    EXPECT_TRUE(waitUntil([&] {
        return QFile::exists(results + QStringLiteral("edge_summary.csv")) && QFile::exists(results + QStringLiteral("edge_0.bmp"))
            && QFile::exists(results + QStringLiteral("edge_1.bmp"));
    })) << QDir(results).entryList().join(QLatin1Char(' ')).toStdString();
    QQuickWindow* finished = qobject_cast<QQuickWindow*>(save->property("messageDialog").value<QObject*>());
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->property("msg").toString(), QStringLiteral("保存结果完成！"));   // Chinese catalogue
    click(finished, item(finished, "acceptButton"));

    // Re-sampling reopens the page; the results go with the dialog.
    click(dlg, item(dlg, "reSampleButton"));
    page = window("analysisPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(waitUntil([&] { return window("mtfImg", 10) == nullptr; }));

    // A double click on the drawn rectangle opens its ROI's dialog again.
    QQuickItem* area = item(page, "drawArea");
    QTest::mouseDClick(page, Qt::LeftButton, Qt::NoModifier, area->mapToScene(QPointF(90, 90)).toPoint());
    dlg = window("sfrFineDlg");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(roiRect(p), QRect(70, 50, 100, 100));
    EXPECT_EQ(p.context("RoiLists")->property("roiList").toList().size(), 1);
    dlg->close();
}

// A result window that is not on the screen when the operator saves is left
// out with a line in the message, and the other window's picture is that
// window as it shows: closed with the window manager's close button (a real
// click on the X of its title bar), or gone from the display while the
// program still holds it shown (its X window destroyed behind its back, as
// "xdotool windowclose" does), which once saved a buffer of another size.
TEST_F(ManualRoad, AResultWindowOffTheScreenIsLeftOutOfTheSave)
{
    if (qgetenv("TARVO_WM") != "openbox")
        GTEST_SKIP() << "needs the openbox window manager (TARVO_WM=openbox)";
    auto xdotool = [](const QStringList& args) {
        QProcess::execute(QStringLiteral("xdotool"), args);
        QTest::qWait(400);
    };
    auto xclick = [&](const QPoint& at) {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                 QStringLiteral("1")});
    };
    const struct
    {
        const char* prefix;
        bool closeButton;
    } ways[] = {{"edge_wm", true}, {"edge_gone", false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.prefix);
        const QString prefix = QLatin1String(way.prefix);
        const QString photo = savePhoto(p, edgePhoto(1.5), (prefix + QStringLiteral(".png")).toLatin1().constData());
        QQuickWindow* page = openPhoto(0, "SlantedEdge", photo, 1);
        ASSERT_NE(page, nullptr);
        QQuickWindow* dlg = drawRoi(page, QRectF(70, 50, 100, 100), "sfrFineDlg");
        ASSERT_NE(dlg, nullptr);
        click(dlg, item(dlg, "startButton"));
        QQuickWindow* mtf = window("mtfImg");
        QQuickWindow* esf = window("esfImg");
        ASSERT_NE(mtf, nullptr);
        ASSERT_NE(esf, nullptr);
        QTest::qWait(600);

        if (way.closeButton) {
            // As a user does: a click on the left of the ESF window's title
            // bar (the MTF window may cover its right end) raises it; then a
            // click on the close button at the right end of the title bar.
            const QMargins margins = esf->frameMargins();
            ASSERT_GT(margins.top(), 0) << "no window manager frame";
            xclick(QPoint(esf->frameGeometry().left() + 60, esf->frameGeometry().top() + margins.top() / 2));
            const QRect frame = esf->frameGeometry();
            const QPoint x(frame.right() - margins.right() - margins.top() / 2, frame.top() + margins.top() / 2);
            xclick(x);
            ASSERT_TRUE(waitUntil([&] { return !esf->isVisible(); }))
                << "the close button at " << x.x() << "," << x.y() << " did not close the window";
        } else {
            xdotool({QStringLiteral("windowclose"), QString::number(esf->winId())});
            ASSERT_TRUE(waitUntil([&] { return !esf->isExposed(); }));
        }
        EXPECT_TRUE(mtf->isVisible());

        auto* mtfColumns = mtf->property("chit").value<QQuickItem*>();
        ASSERT_NE(mtfColumns, nullptr);
        QQuickWindow* save = window("saveWindow");
        ASSERT_NE(save, nullptr);
        click(save, item(save, "yesButton"));
        QQuickWindow* finished = qobject_cast<QQuickWindow*>(save->property("messageDialog").value<QObject*>());
        ASSERT_NE(finished, nullptr);
        ASSERT_TRUE(waitUntil([&] { return finished->isVisible(); }));
        const QString msg = finished->property("msg").toString();
        const QDir results(p.dir.filePath(QStringLiteral("Results")));
        EXPECT_TRUE(results.exists(prefix + QStringLiteral("_summary.csv")));
        // One picture per window, numbered from 0: only the open one is there.
        const QStringList pictures = results.entryList({prefix + QStringLiteral("_*.bmp")}, QDir::Files);
        ASSERT_EQ(pictures.size(), 1) << results.entryList().join(QLatin1Char(' ')).toStdString();
        const QString missing = prefix + (pictures[0] == prefix + QStringLiteral("_0.bmp") ? QStringLiteral("_1.bmp")
                                                                                           : QStringLiteral("_0.bmp"));
        EXPECT_TRUE(msg.contains(missing)) << msg.toStdString();
        EXPECT_TRUE(msg.contains(QCoreApplication::translate("WindowPicture", "结果窗口在保存前已关闭")))
            << msg.toStdString();
        // The saved picture is the MTF window's content as the screen shows it.
        const QImage saved(results.filePath(pictures[0]));
        const QRectF area = mtfColumns->mapRectToScene(QRectF(0, 0, mtfColumns->width(), mtfColumns->height()));
        const QImage shown = mtf->grabWindow().copy(area.toRect());
        ASSERT_EQ(saved.size(), shown.size());
        int same = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                same += saved.pixel(x, y) == shown.pixel(x, y) ? 1 : 0;
        EXPECT_GT(same, shown.width() * shown.height() * 95 / 100);
        shot(finished, prefix + QStringLiteral("_saved"));
        click(finished, item(finished, "acceptButton"));
        dlg->close();
    }
}

// The plot unit and pixel size chosen on the settings' display options are
// what the MTF window opens in: Cycles/mm with 2 micrometre pixels is 500
// times the figure in cycles per pixel.
TEST_F(ManualRoad, MtfWindowOpensInThePlotUnitChosenInTheSettings)
{
    const double sigma = 1.5;
    const QString photo = savePhoto(p, edgePhoto(sigma), "edge_unit.png");
    auto chooseEntry = [](QQuickWindow* w, const char* name, int index) {
        QQuickItem* box = item(w, name);
        ASSERT_NE(box, nullptr) << name;
        box->setProperty("currentIndex", index);
        QMetaObject::invokeMethod(box, "activated", Q_ARG(int, index));
    };
    auto displayOptions = [&](int unit, int pixelType, const char* size) {
        return [=](QQuickWindow* settings) {
            ASSERT_TRUE(waitUntil([&] { return item(settings, "unitList") != nullptr; })) << "SFR page not loaded";
            chooseEntry(settings, "unitList", unit);
            chooseEntry(settings, "pixelType", pixelType);
            QQuickItem* box = item(settings, "spaceLen");
            ASSERT_NE(box, nullptr);
            click(settings, box);
            QTest::keyClick(settings, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(settings, Qt::Key_Backspace);
            for (const char* c = size; *c; ++c)
                QTest::keyClick(settings, *c);
            QTest::keyClick(settings, Qt::Key_Return);
            QTest::qWait(50);
        };
    };
    QQuickWindow* page = openPhoto(0, "SlantedEdge", photo, 1, displayOptions(1, 2, "2"));
    ASSERT_NE(page, nullptr);
    QQuickWindow* dlg = drawRoi(page, QRectF(70, 50, 100, 100), "sfrFineDlg");
    ASSERT_NE(dlg, nullptr);
    click(dlg, item(dlg, "startButton"));
    QQuickWindow* mtf = window("mtfImg");
    ASSERT_NE(mtf, nullptr);
    QTest::qWait(600);
    QQuickItem* chooser = item(mtf, "unitChooser");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->property("currentText").toString(), QStringLiteral("Cycle/mm"));
    EXPECT_EQ(mtf->property("page").value<QObject*>()->property("unit").toInt(), 1);
    // The record's MTF50 of the green plane at 500 pixels a millimetre.
    const MtfResult* record = shownRecord();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->mtf50.size(), 4);
    EXPECT_NEAR(item(mtf, "cell_1_2")->property("text").toString().toDouble(), record->mtf50[1] * 500, 0.0051);
    shot(mtf, "edge_mtf_cycles_per_mm");
    dlg->close();
    QTest::qWait(200);
    mtf->close();

    // The next measurement's settings, made anew, show the same display
    // options untouched, and its MTF window opens in Cycles/mm again.
    bool shownAgain = false;
    page = openPhoto(0, "SlantedEdge", photo, 1, [&](QQuickWindow* settings) {
        ASSERT_TRUE(waitUntil([&] { return item(settings, "unitList") != nullptr; })) << "SFR page not loaded";
        EXPECT_EQ(item(settings, "unitList")->property("currentIndex").toInt(), 1);
        EXPECT_EQ(item(settings, "pixelType")->property("currentIndex").toInt(), 2);
        EXPECT_EQ(item(settings, "spaceLen")->property("text").toString(), QStringLiteral("2"));
        shownAgain = true;
    });
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shownAgain);
    dlg = drawRoi(page, QRectF(70, 50, 100, 100), "sfrFineDlg");
    ASSERT_NE(dlg, nullptr);
    click(dlg, item(dlg, "startButton"));
    mtf = window("mtfImg");
    ASSERT_NE(mtf, nullptr);
    QTest::qWait(600);
    EXPECT_EQ(item(mtf, "unitChooser")->property("currentText").toString(), QStringLiteral("Cycle/mm"));
    EXPECT_EQ(mtf->property("page").value<QObject*>()->property("unit").toInt(), 1);
    dlg->close();
    QTest::qWait(200);

    // The next start reads the options kept in the application folder.
    {
        SetPageData restarted;
        SFRSetting fresh;
        restarted.applyShowSetting(&fresh);
        EXPECT_EQ(fresh.unit, 1);
        EXPECT_FLOAT_EQ(fresh.spaceLen, 2.0f);
        EXPECT_EQ(fresh.pixelType, 2);
    }

    // Back to cycles per pixel and no pixel size for the roads after this one.
    QObject* setting = QQmlProperty::read(p.main, QStringLiteral("currentSetting")).value<QObject*>();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->property("unit").toInt(), 1);
    setting->setProperty("unit", 0);
    setting->setProperty("spaceLen", 0);
    setting->setProperty("pixelType", 0);
    QMetaObject::invokeMethod(p.context("SetPageDtOffer"), "SaveShowSetting",
                              Q_ARG(QVariantList, QVariantList{QStringList{QStringLiteral("0")}}));
    QMetaObject::invokeMethod(p.context("SetPageDtOffer"), "savePixelSize", Q_ARG(float, 0.0f), Q_ARG(int, 0));
}

TEST_F(ManualRoad, TvLineWedgeShowsItsReadingAndLinesInTheDialogAndSavesOnlyItsSummary)
{
    cv::Mat photo(600, 800, CV_8UC3, cv::Scalar::all(200));
    cv::Mat w3;
    cv::cvtColor(wedge(), w3, cv::COLOR_GRAY2BGR);
    w3.copyTo(photo(cv::Rect(300, 200, w3.cols, w3.rows)));
    const QString path = savePhoto(p, photo, "wedge.png");
    QQuickWindow* page = openPhoto(0, "SlantedEdge", path, 0);
    ASSERT_NE(page, nullptr);
    QQuickWindow* dlg = drawRoi(page, QRectF(298, 200, 180, 190), "tvlineFineDlg");
    ASSERT_NE(dlg, nullptr);
    // The TV-line dialog crops without a margin.
    EXPECT_EQ(p.context("RoiImgOffer")->property("padding").toInt(), 0);
    click(dlg, item(dlg, "stepRough"));
    click(dlg, item(dlg, "stepNormal"));
    click(dlg, item(dlg, "edge7"));   // left edge 5 px right
    click(dlg, item(dlg, "edge6"));   // and back
    click(dlg, item(dlg, "stepTiny"));
    click(dlg, item(dlg, "moveRight"));
    click(dlg, item(dlg, "moveRight"));
    EXPECT_EQ(roiRect(p), QRect(300, 200, 180, 190));

    // The wedge type of five lines, then the analysis.
    QQuickItem* form = item(dlg, "tvlineForm");
    ASSERT_NE(form, nullptr);
    QObject* setting = form->property("setting").value<QObject*>();
    ASSERT_NE(setting, nullptr);
    setting->setProperty("type", 5);
    click(dlg, item(dlg, "startButton"));
    ASSERT_NE(window("saveWindow"), nullptr);
    const double expectTv = 2.0 * 600 * (0.04 + 0.12 * (149 + 0.5 - 12) / 138.0);
    EXPECT_NEAR(form->property("result").toString().toDouble(), expectTv, 0.03 * expectTv);
    QQuickItem* mask = dlg->findChild<QQuickItem*>(QStringLiteral("maskLoader"));
    if (!mask)
        mask = item(dlg, "maskLoader");
    ASSERT_NE(mask, nullptr);
    QObject* lines = mask->property("item").value<QObject*>();
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->property("bVisible").toBool());
    shot(dlg, "tvline_dialog");
    // The reading stands in the dialog: the save writes the summary file only.
    saveAndExpect(p, {QStringLiteral("wedge_summary.csv")}, QStringLiteral("wedge_0.bmp"));
}

TEST_F(ManualRoad, SiemensStarOpensItsMtfWindowWithTheStarsCyclesAndSavesItsFileAndPicture)
{
    const int cycles = 36;
    const cv::Rect main(20, 20, 442, 412);   // cells of 30 x 30 pixels
    const QString path = savePhoto(p, starChart(main, cv::Size(480, 450), cycles, 1.2, 0.45), "star.png");
    QQuickWindow* page = openPhoto(0, "SiemensStar", path);
    ASSERT_NE(page, nullptr);
    QQuickWindow* dlg = drawRoi(page, QRectF(20, 20, 442, 412), "siemensFineDlg");
    ASSERT_NE(dlg, nullptr);
    // The grey patches and the star area stand on the crop.
    EXPECT_TRUE(waitUntil([&] { return item(dlg, "patch17") != nullptr; }));
    click(dlg, item(dlg, "stepNormal"));
    click(dlg, item(dlg, "moveLeft"));
    click(dlg, item(dlg, "moveRight"));
    EXPECT_EQ(roiRect(p), QRect(20, 20, 442, 412));
    shot(dlg, "siemens_dialog");
    click(dlg, item(dlg, "startButton"));
    QQuickWindow* star = window("siemensStarMtf");
    ASSERT_NE(star, nullptr);
    EXPECT_NE(window("saveWindow"), nullptr);
    auto* result = qobject_cast<SiemensStarOutput*>(star->property("resultObj").value<QObject*>());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->cycle(), cycles);
    shot(star, "siemens_mtf");

    // Each fine adjustment is measured where the frame now stands: the ROI
    // moved two normal steps to the right gives other modulations, moved
    // back it gives those of the first run again.
    auto runAgain = [&]() -> std::vector<std::vector<float>> {
        QObject* results = p.context("ResultInterface");
        QObject* before = results->property("result").value<QObject*>();
        click(dlg, item(dlg, "startButton"));
        EXPECT_TRUE(waitUntil([&] { return results->property("result").value<QObject*>() != before; }));
        auto* again = qobject_cast<SiemensStarOutput*>(results->property("result").value<QObject*>());
        return again ? again->mtf() : std::vector<std::vector<float>>();
    };
    const std::vector<std::vector<float>> first = result->mtf();
    ASSERT_FALSE(first.empty());
    click(dlg, item(dlg, "moveRight"));
    click(dlg, item(dlg, "moveRight"));
    EXPECT_EQ(roiRect(p), QRect(30, 20, 442, 412));
    const std::vector<std::vector<float>> moved = runAgain();
    ASSERT_FALSE(moved.empty());
    EXPECT_NE(moved, first);
    click(dlg, item(dlg, "moveLeft"));
    click(dlg, item(dlg, "moveLeft"));
    EXPECT_EQ(roiRect(p), QRect(20, 20, 442, 412));
    EXPECT_EQ(runAgain(), first);
    saveAndExpect(p, {QStringLiteral("star_summary.csv"), QStringLiteral("star_0.bmp")});
}

TEST_F(ManualRoad, GreyStepsOpenTheirResultGroupAndSaveTheirFileAndPictures)
{
    QQuickWindow* settings = p.choose(2, QStringLiteral("ISO14524_12"));
    ASSERT_NE(settings, nullptr);
    click(settings, item(settings, "importButton"));
    auto* setting = qobject_cast<DRMoreSetting*>(QQmlProperty::read(p.main, QStringLiteral("currentSetting")).value<QObject*>());
    ASSERT_NE(setting, nullptr);
    const SDrPatchInfo info = getPatchInfo(DR_12_ISO14524);
    ASSERT_EQ(setting->densities.size(), info.nPatch);
    const cv::Rect chart(100, 50, 500, 500);
    const QString path = savePhoto(p, greySteps(info, setting->densities, chart, cv::Size(720, 640), 0.45), "steps.png");
    ASSERT_TRUE(pickFile(path));
    QQuickWindow* page = window("analysisPage");
    ASSERT_NE(page, nullptr);
    QQuickWindow* dlg = drawRoi(page, QRectF(100, 50, 500, 500), "drFineDlg");
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(waitUntil([&] { return item(dlg, "patch11") != nullptr; }));
    // A left click selects a patch and shows its arrows; the right arrow
    // moves it; a right click clears the selection.
    QObject* grey = p.context("ColorPatches");
    auto patchX = [&] { return grey->property("patches").toList().value(0).value<QObject*>()->property("x").toInt(); };
    const int x0 = patchX();
    click(dlg, item(dlg, "patch0"));
    EXPECT_EQ(grey->property("index").toInt(), 0);
    QQuickItem* right = item(dlg, "patchRight");
    ASSERT_NE(right, nullptr);
    click(dlg, right);
    EXPECT_GT(patchX(), x0);
    shot(dlg, "grey_dialog_selected");
    QTest::mouseClick(dlg, Qt::RightButton, Qt::NoModifier, centre(item(dlg, "patch0")));
    EXPECT_EQ(grey->property("index").toInt(), -1);
    shot(dlg, "grey_dialog");
    // The measured share of each cell follows the slider, and back.
    auto patchW = [&] { return grey->property("patches").toList().value(0).value<QObject*>()->property("width").toInt(); };
    const int w08 = patchW();
    item(dlg, "ratioSlider")->setProperty("value", 0.5);
    EXPECT_LT(patchW(), w08);
    item(dlg, "ratioSlider")->setProperty("value", 0.8);
    EXPECT_EQ(patchW(), w08);
    click(dlg, item(dlg, "startButton"));
    QQuickWindow* oecf = window("OECF");
    QQuickWindow* range = window("drFigure2");
    ASSERT_NE(oecf, nullptr);
    ASSERT_NE(range, nullptr);
    EXPECT_LT(oecf->x(), range->x());
    EXPECT_NE(window("saveWindow"), nullptr);
    shot(oecf, "grey_oecf");
    shot(range, "grey_dynamic_range");
    auto* rec = qobject_cast<DynamicRangeOutput*>(p.context("ResultInterface")->property("result").value<QObject*>());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_nResult, 0);
    EXPECT_NEAR(rec->gamma, 0.45, 0.03 * 0.45);
    saveAndExpect(p, {QStringLiteral("steps_summary.csv"), QStringLiteral("steps_0.bmp"), QStringLiteral("steps_1.bmp")});
}

TEST_F(ManualRoad, DotPatternOpensItsThreeWindowsAndSavesTheirPictures)
{
    // Dark discs of radius 6 on a 30 px grid, centred on the photograph.
    cv::Mat photo(480, 640, CV_8UC3, cv::Scalar::all(200));
    for (int y = 15; y < 480; y += 30)
        for (int x = 20; x < 640; x += 30)
            cv::circle(photo, cv::Point(x * 16, y * 16), 6 * 16, cv::Scalar::all(25), cv::FILLED, cv::LINE_AA, 4);
    const QString path = savePhoto(p, photo, "dots.png");
    QQuickWindow* page = openPhoto(1, "DotPattern", path);
    ASSERT_NE(page, nullptr);
    QQuickWindow* dlg = drawRoi(page, QRectF(30, 25, 580, 430), "dotFineDlg");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(p.context("RoiImgOffer")->property("padding").toInt(), 20);
    click(dlg, item(dlg, "startButton"));
    QQuickWindow* lca = window("dotPatternLca");
    ASSERT_NE(lca, nullptr);
    EXPECT_NE(window("dotPatternGrid"), nullptr);
    EXPECT_NE(window("dotPatternDistortion"), nullptr);
    EXPECT_NE(window("saveWindow"), nullptr);
    // Grey discs: every plane lies on the others, no chromatic aberration.
    auto* rec = dynamic_cast<ObjectBase*>(lca->property("resultObj").value<QObject*>());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_nResult, 0);
    shot(lca, "dot_lca");
    saveAndExpect(p, {QStringLiteral("dots_summary.csv"), QStringLiteral("dots_0.bmp"), QStringLiteral("dots_1.bmp"),
                      QStringLiteral("dots_2.bmp")});
}

TEST_F(ManualRoad, ASlantedEdgeRoiWithoutAnEdgeEndsWithTheReasonAndTheDialogStays)
{
    // An even grey photograph with noise: there is no edge in any ROI.
    cv::Mat flat(200, 240, CV_8UC3, cv::Scalar::all(128));
    cv::Mat noise(flat.size(), CV_8UC3);
    cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(2));
    flat += noise;
    QQuickWindow* page = openPhoto(0, "SlantedEdge", savePhoto(p, flat, "flat.png"), 1);
    ASSERT_NE(page, nullptr);
    QQuickWindow* dlg = drawRoi(page, QRectF(60, 50, 100, 100), "sfrFineDlg");
    ASSERT_NE(dlg, nullptr);
    p.rec.messages.clear();
    click(dlg, item(dlg, "startButton"));
    ASSERT_TRUE(waitUntil([&] { return !p.rec.messages.isEmpty(); }, 30000));
    EXPECT_FALSE(p.rec.messages.first().text.trimmed().isEmpty());
    EXPECT_EQ(window("mtfImg", 1000), nullptr);
    EXPECT_EQ(window("saveWindow", 10), nullptr);
    // The dialog is still there to move the ROI or sample again.
    EXPECT_TRUE(dlg->isVisible());
    click(dlg, item(dlg, "reSampleButton"));
    EXPECT_NE(window("analysisPage"), nullptr);
    shot(page, "no_edge_page");
}

TEST_F(ManualRoad, ATvLineRoiWithoutAWedgeEndsWithTheReasonInEnglish)
{
    Translator::instance()->loadLanguage(QStringLiteral("English"));
    cv::Mat photo(600, 800, CV_8UC3, cv::Scalar::all(200));
    cv::Mat w3;
    cv::cvtColor(wedge(), w3, cv::COLOR_GRAY2BGR);
    w3.copyTo(photo(cv::Rect(300, 200, w3.cols, w3.rows)));
    QQuickWindow* page = openPhoto(0, "SlantedEdge", savePhoto(p, photo, "nowedge.png"), 0);
    ASSERT_NE(page, nullptr);
    // The ROI lies on the blank wall left of the wedge.
    QQuickWindow* dlg = drawRoi(page, QRectF(20, 20, 180, 190), "tvlineFineDlg");
    ASSERT_NE(dlg, nullptr);
    QQuickItem* form = item(dlg, "tvlineForm");
    ASSERT_NE(form, nullptr);
    form->property("setting").value<QObject*>()->setProperty("type", 5);
    p.rec.messages.clear();
    click(dlg, item(dlg, "startButton"));
    ASSERT_TRUE(waitUntil([&] { return !p.rec.messages.isEmpty(); }, 30000));
    ASSERT_EQ(p.rec.messages.size(), 1);
    EXPECT_EQ(p.rec.messages.first().kind, Notifier::Critical);
    // The status text, then the run's own reason on the next line.
    EXPECT_EQ(p.rec.messages.first().text,
              QStringLiteral("No wedge found in the ROI\nThe ROI shows no outline at all: it holds no wedge."));
    // Nothing is offered for the failed run, and the dialog stays to draw again.
    EXPECT_EQ(window("saveWindow", 1000), nullptr);
    EXPECT_TRUE(dlg->isVisible());
    shot(dlg, "tvline_no_wedge");
    click(dlg, item(dlg, "reSampleButton"));
    EXPECT_NE(window("analysisPage"), nullptr);
    Translator::instance()->loadLanguage(QStringLiteral("Chinese"));
}
