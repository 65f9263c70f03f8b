// The custom chart, from the real main window of the program (started
// in-process as start-up starts it) on a virtual X display: a chart is
// added from a photograph, ROIs are drawn with the mouse and given their
// measurements from the model tree, the chart is saved, reopened, measured
// as a whole, one ROI's results are shown and the results are saved and
// read back. Screenshots: custom_*.png in the working folder.
#include "MainWindowProgram.h"
#include "BaseSetting.h"
#include "CsvReader.h"
#include "DynamicRangeOutput.h"
#include "ImgCvt.h"
#include "LibraryMtf.h"
#include "MtfResult.h"
#include "Notifier.h"
#include "Profile.h"
#include "RecordingNotifier.h"
#include "Roi.h"
#include "RoiLists.h"
#include "SiemensLayout.h"
#include "SiemensStarOutput.h"
#include "SDrPatchInfo.h"
#include "TestSupport.h"
#include "TvLineResult.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <SiemensStarRender.h>
#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

using namespace mainwindow;

void rightClick(QQuickWindow* w, QQuickItem* it)
{
    ASSERT_NE(it, nullptr);
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, centre(it));
    QTest::qWait(50);
}

QQuickWindow* window(QObject* o)
{
    return qobject_cast<QQuickWindow*>(o);
}

// The shown window named NAME, waited for up to two seconds.
QQuickWindow* visibleWindow(const char* name)
{
    for (int i = 0; i < 40; ++i) {
        for (QWindow* w : QGuiApplication::allWindows())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return qobject_cast<QQuickWindow*>(w);
        QTest::qWait(50);
    }
    return nullptr;
}

// Accepts the main window's photograph dialog with PATH, as the operator
// picking that file does.
void pickPhoto(Program&, const QString& path)
{
    QFileDialog* dlg = nullptr;
    for (int i = 0; i < 50 && !dlg; ++i) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<QFileDialog*>(w))
                if (f->isVisible())
                    dlg = f;
        if (!dlg)
            QTest::qWait(50);
    }
    ASSERT_NE(dlg, nullptr) << "no file dialog open";
    // The file name typed into the dialog's name field, then Open.
    auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    QMetaObject::invokeMethod(dlg, "accept");
    QTest::qWait(800);
}

// Drags the left mouse button over DRAW from (X0, Y0) to (X1, Y1), item
// pixels.
void drag(QQuickWindow* w, QQuickItem* draw, QPointF a, QPointF b)
{
    const QPoint pa = draw->mapToScene(a).toPoint();
    const QPoint pb = draw->mapToScene(b).toPoint();
    auto send = [&](QEvent::Type type, QPoint q, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, q, w->mapToGlobal(q), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, pa, Qt::LeftButton, Qt::LeftButton);
    // The first move fixes the rubber band's anchor: it is the press point.
    for (int i = 0; i <= 8; ++i) {
        send(QEvent::MouseMove, pa + (pb - pa) * i / 8, Qt::NoButton, Qt::LeftButton);
        QTest::qWait(10);
    }
    send(QEvent::MouseButtonRelease, pb, Qt::LeftButton, Qt::NoButton);
    QTest::qWait(300);
}

// Whether a ROI drawn with the mouse on a preview shown at SCALE display
// pixels a photograph pixel is WANT: each edge to one display pixel, which
// is 1 / SCALE photograph pixels (one on a preview at full size or larger).
::testing::AssertionResult sameOnScreen(const cv::Rect& got, const cv::Rect& want, double scale)
{
    const double tol = std::max(1.0, 1.0 / scale);
    const bool near = std::abs(got.x - want.x) <= tol && std::abs(got.y - want.y) <= tol
                      && std::abs(got.br().x - want.br().x) <= tol && std::abs(got.br().y - want.br().y) <= tol;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "[" << got.x << ", " << got.y << ", " << got.width << " x " << got.height
                                         << "] is not [" << want.x << ", " << want.y << ", " << want.width << " x "
                                         << want.height << "] to " << tol << " photograph pixels";
}

// --- the photograph

const int kW = 800, kH = 600;
const double kSigma = 1.5;
const cv::Rect kWedge(40, 80, 180, 190);      // TV-line wedge, 5 lines
const cv::Rect kEdge(290, 40, 240, 300);      // slanted edge, 5 degrees
const cv::Rect kSteps(560, 60, 220, 220);     // grey steps, painted later

// Frequency of the wedge's lines (cycles per pixel) at row Y of the wedge.
double wedgeFreq(double y)
{
    return 0.04 + (0.16 - 0.04) * (y - 12) / (150.0 - 12);
}

cv::Mat photo()
{
    cv::Mat img(kH, kW, CV_8UC3, cv::Scalar::all(200));
    // Five dark lines on a light ground, widest at the top, cut at row 150.
    for (int y = 12; y < 150; ++y) {
        const double per = 1.0 / wedgeFreq(y + 0.5);
        const double left = kWedge.width / 2.0 - 5 * per / 2.0;
        for (int x = 0; x < kWedge.width; ++x) {
            double acc = 0;
            for (int s = 0; s < 8; ++s) {
                const double u = (x + (s + 0.5) / 8.0 - left) / per;
                acc += (u >= 0 && u < 5 && (u - std::floor(u)) < 0.5) ? 40 : 200;
            }
            img.at<cv::Vec3b>(kWedge.y + y, kWedge.x + x) = cv::Vec3b::all(cv::saturate_cast<uchar>(acc / 8.0));
        }
    }
    // A Gaussian-blurred step sampled at pixel centres.
    const double slope = std::tan(5.0 * CV_PI / 180.0);
    for (int y = kEdge.y; y < kEdge.br().y; ++y)
        for (int x = kEdge.x; x < kEdge.br().x; ++x) {
            const double d = ((x + 0.5) - (kEdge.x + kEdge.width / 2.0) - slope * ((y + 0.5) - kEdge.y))
                             / std::sqrt(1 + slope * slope);
            const double v = 40 + 160 * 0.5 * std::erfc(-d / (kSigma * std::sqrt(2.0)));
            img.at<cv::Vec3b>(y, x) = cv::Vec3b::all(cv::saturate_cast<uchar>(v));
        }
    return img;
}

// Paints the 36 grey steps of the high-dynamic-range layout into ROI of IMG:
// step i darker than step i - 1 by its density.
void paintSteps(cv::Mat& img, cv::Rect roi)
{
    std::vector<cv::Rect> patches;
    std::vector<float> densities;
    calcPatches(roi, 4, patches, densities);
    for (size_t i = 0; i < patches.size(); ++i) {
        const double d = i < densities.size() ? densities[i] : 0.1 * i;
        const double v = 245.0 * std::pow(10.0, -d / 2.2);
        img(patches[i] & cv::Rect(0, 0, img.cols, img.rows)).setTo(cv::Scalar::all(std::max(v, 3.0)));
    }
}

// Paints the grey steps of layout TYPE into CHART of IMG, each over its whole
// cell so that a ROI drawn a pixel off still measures one grey per patch:
// step i at 245 * 10^(-d / 2.2) with d its density, a tone curve of gamma
// 1 / 2.2.
void paintStepCells(cv::Mat& img, cv::Rect chart, int type)
{
    std::vector<cv::Rect> patches;
    std::vector<float> densities;
    calcPatches(chart, type, patches, densities);
    for (size_t i = 0; i < patches.size() && i < densities.size(); ++i) {
        // A patch covers 0.7 of its cell in each direction.
        const cv::Rect& pr = patches[i];
        const int mx = int(std::lround(pr.width * 0.15 / 0.7));
        const int my = int(std::lround(pr.height * 0.15 / 0.7));
        const cv::Rect cell(pr.x - mx, pr.y - my, pr.width + 2 * mx, pr.height + 2 * my);
        const double v = 245.0 * std::pow(10.0, -densities[i] / 2.2);
        img(cell & cv::Rect(0, 0, img.cols, img.rows)).setTo(cv::Scalar::all(v));
    }
}

// A Siemens-star chart in CHART of IMG: a sine star about the centre of the
// built-in layout's star area, filling the chart's rectangle.
void paintStar(cv::Mat& img, cv::Rect chart)
{
    const cv::Rect star = SiemensLayout(cv::Rect(cv::Point(0, 0), chart.size())).star();
    startest::sineStar(chart.size(), cv::Point2d(star.x + star.width / 2.0, star.y + star.height / 2.0)).copyTo(img(chart));
}

} // namespace

class CustomChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.ok);
        rois = qobject_cast<RoiLists*>(p.context("RoiLists"));
        ASSERT_NE(rois, nullptr);
        rois->appDir = p.dir.path();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p.main));
        photos = p.dir.path() + QStringLiteral("/photos");
        QDir().mkpath(photos);
        photoPath = photos + QStringLiteral("/bench.png");
        ASSERT_TRUE(cv::imwrite(photoPath.toStdString(), photo()));
    }
    void TearDown() override
    {
        EXPECT_TRUE(g_qmlWarnings.isEmpty()) << g_qmlWarnings.join(QLatin1Char('\n')).toStdString();
    }

    Roi* roi(int i) { return qobject_cast<Roi*>(rois->getRoi(i)); }

    // Adds a custom chart from the photograph: the family, "Add Custom
    // Chart", the photograph. Returns the analysis page.
    QQuickWindow* addChart()
    {
        QObject* nav = p.main->findChild<QObject*>(QStringLiteral("nav"));
        QMetaObject::invokeMethod(nav, "backType", Q_ARG(int, 8), Q_ARG(bool, true));
        QQuickWindow* choice = visibleWindow("customSetting");
        if (!choice || !QTest::qWaitForWindowExposed(choice))
            return nullptr;
        click(choice, item(choice, "addCustomChart"));
        pickPhoto(p, photoPath);
        QQuickWindow* page = visibleWindow("analysisPage");
        if (page)
            (void)QTest::qWaitForWindowExposed(page);
        QTest::qWait(600);
        return page;
    }

    // Draws the image rectangle R on the page's photograph; returns the
    // measurement page that opened for it.
    QQuickWindow* drawRoi(QQuickWindow* page, cv::Rect r)
    {
        QQuickItem* draw = item(page, "drawArea");
        QQuickItem* body = item(page, "customBody");
        if (!draw || !body)
            return nullptr;
        const double k = body->property("ratio").toDouble();
        // The page is the active window again before the operator drags.
        (void)QTest::qWaitForWindowActive(page, 2000);
        QTest::qWait(300);
        drag(page, draw, QPointF(r.x / k, r.y / k), QPointF(r.br().x / k, r.br().y / k));
        QQuickWindow* set = visibleWindow("customPage");
        return set;
    }

    // Picks model MODEL of family FAMILY in the tree of PAGE.
    void pick(QQuickWindow* page, int family, int model)
    {
        QQuickItem* tree = item(page, "modelTree");
        ASSERT_NE(tree, nullptr);
        auto* m = qobject_cast<QAbstractItemModel*>(p.context("treeModel"));
        const QModelIndex i = m->index(model, 0, m->index(family, 0));
        QMetaObject::invokeMethod(tree, "clicked", Q_ARG(QVariant, QVariant::fromValue(i)));
        QTest::qWait(100);
    }

    QObject* form(QQuickWindow* page)
    {
        QQuickItem* loader = item(page, "formLoader");
        return loader ? loader->property("item").value<QObject*>() : nullptr;
    }

    Program p;
    RoiLists* rois = nullptr;
    QString photos;
    QString photoPath;
};

TEST_F(CustomChart, ModelTreeGivesEachRoiItsSettingAndCancelPutsItBack)
{
    QQuickWindow* page = addChart();
    ASSERT_NE(page, nullptr);
    QQuickWindow* set = drawRoi(page, cv::Rect(100, 100, 120, 90));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(rois->roiList.size(), 1);

    // A family does nothing; TvLine, then SFR replaces the setting.
    pick(set, -1, 0);
    EXPECT_EQ(roi(0)->method, -1);
    pick(set, 0, 0);
    EXPECT_EQ(roi(0)->method, 0);
    ASSERT_NE(roi(0)->setting, nullptr);
    EXPECT_STREQ(roi(0)->setting->metaObject()->className(), "TvLineSet");
    pick(set, 0, 1);
    EXPECT_EQ(roi(0)->method, 1);
    ASSERT_NE(roi(0)->setting, nullptr);
    EXPECT_STREQ(roi(0)->setting->metaObject()->className(), "SFRSetting");
    ASSERT_NE(form(set), nullptr);
    EXPECT_EQ(form(set)->property("setting").value<QObject*>(), roi(0)->setting);
    // Models without a measurement clear the form and change nothing.
    struct Case { int family, model; };
    for (Case c : {Case{0, 3}, Case{1, 0}, Case{1, 1}, Case{3, 0}}) {
        pick(set, c.family, c.model);
        EXPECT_EQ(form(set), nullptr) << c.family << "," << c.model;
        EXPECT_EQ(roi(0)->method, 1) << c.family << "," << c.model;
    }
    pick(set, 2, 0);
    EXPECT_EQ(roi(0)->method, 3);
    EXPECT_STREQ(roi(0)->setting->metaObject()->className(), "DRMoreSetting");
    pick(set, 0, 2);
    EXPECT_EQ(roi(0)->method, 8);
    EXPECT_STREQ(roi(0)->setting->metaObject()->className(), "SiemensStarSetting");
    set->grabWindow().save(QStringLiteral("custom_model_tree.png"));
    click(set, item(set, "okButton"));
    EXPECT_FALSE(set->isVisible());
    QPointer<QObject> kept = roi(0)->setting;
    EXPECT_EQ(roi(0)->method, 8);

    // Opened again: a new choice, then Cancel confirmed, puts back the
    // Siemens-star setting and kind.
    QQuickItem* mask = item(page, "customMask");
    ASSERT_NE(mask, nullptr);
    QQuickItem* r0 = visualChild(mask, QStringLiteral("maskRoi0"));
    ASSERT_NE(r0, nullptr);
    QTest::mouseDClick(page, Qt::LeftButton, Qt::NoModifier, centre(r0));
    QTest::qWait(300);
    set = visibleWindow("customPage");
    ASSERT_NE(set, nullptr);
    pick(set, 0, 0);
    EXPECT_EQ(roi(0)->method, 0);
    click(set, item(set, "cancelButton"));
    QQuickWindow* ask = visibleWindow("exitDlg");
    ASSERT_NE(ask, nullptr);
    click(ask, item(ask, "rejectButton"));   // not now: nothing changes
    EXPECT_TRUE(set->isVisible());
    EXPECT_EQ(roi(0)->method, 0);
    click(set, item(set, "cancelButton"));
    ask = visibleWindow("exitDlg");
    ASSERT_NE(ask, nullptr);
    click(ask, item(ask, "acceptButton"));
    EXPECT_FALSE(set->isVisible());
    EXPECT_EQ(roi(0)->method, 8);
    EXPECT_EQ(roi(0)->setting, kept.data());
    ASSERT_FALSE(kept.isNull());

    // The mask: a left click marks, a right click unmarks, a right click on
    // an unmarked ROI removes it.
    r0 = visualChild(mask, QStringLiteral("maskRoi0"));
    click(page, r0);
    EXPECT_TRUE(roi(0)->bFine);
    // The pad moves the marked ROI: one pixel right, then five down.
    const cv::Rect before = roi(0)->rect();
    click(page, item(page, "moveRight"));
    EXPECT_EQ(roi(0)->rect(), before + cv::Point(1, 0));
    click(page, item(page, "stepNormal"));
    click(page, item(page, "moveDown"));
    EXPECT_EQ(roi(0)->rect(), before + cv::Point(1, 5));
    r0 = visualChild(mask, QStringLiteral("maskRoi0"));
    rightClick(page, r0);
    EXPECT_FALSE(roi(0)->bFine);
    EXPECT_EQ(rois->roiList.size(), 1);
    r0 = visualChild(mask, QStringLiteral("maskRoi0"));
    rightClick(page, r0);
    EXPECT_EQ(rois->roiList.size(), 0);

    // A drag beyond the photograph's edge gives a ROI cut to the photograph.
    set = drawRoi(page, cv::Rect(700, 500, 200, 200));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(rois->roiList.size(), 1);
    const cv::Rect cut = roi(0)->rect();
    EXPECT_LE(cut.br().x, kW);
    EXPECT_LE(cut.br().y, kH);
    EXPECT_GT(cut.width, 50);
    click(set, item(set, "okButton"));

    // Kinds without a text of their own read "unknown"; a click on a table
    // row draws that ROI blue.
    rois->addRoi(10, 10, 40, 40);
    rois->setRoiModel(1, 5);
    QAbstractItemModel* table = item(page, "roiTable")->property("model").value<QAbstractItemModel*>();
    ASSERT_NE(table, nullptr);
    const int typeRole = table->roleNames().key("modelType");
    EXPECT_EQ(table->data(table->index(1, 0), typeRole).toString(), QStringLiteral("未知"));
    QMetaObject::invokeMethod(item(page, "roiTable"), "clicked", Q_ARG(int, 1));
    QAbstractItemModel* overlay = item(page, "customBody")->property("overlayModel").value<QAbstractItemModel*>();
    const int colourRole = overlay->roleNames().key("rectColor");
    EXPECT_EQ(overlay->data(overlay->index(0, 0), colourRole).toString(), QStringLiteral("red"));
    EXPECT_EQ(overlay->data(overlay->index(1, 0), colourRole).toString(), QStringLiteral("blue"));

    // The full-screen view shows the ROIs at the preview's scale, and a drag
    // there adds a ROI and asks for its measurement.
    click(page, item(page, "fullScreenButton"));
    QQuickWindow* full = visibleWindow("customFullScreen");
    ASSERT_NE(full, nullptr);
    (void)QTest::qWaitForWindowExposed(full);
    QAbstractItemModel* fullOverlay = full->property("overlayModel").value<QAbstractItemModel*>();
    ASSERT_EQ(fullOverlay->rowCount(), 2);
    const float scale = p.context("imgOffer")->property("scale").toFloat();
    const QHash<int, QByteArray> fr = fullOverlay->roleNames();
    // Display pixels, compared to half a display pixel.
    EXPECT_NEAR(fullOverlay->data(fullOverlay->index(1, 0), fr.key("leftMargin")).toDouble(), 10 * scale, 0.5);
    EXPECT_NEAR(fullOverlay->data(fullOverlay->index(1, 0), fr.key("rectWidth")).toDouble(), 40 * scale, 0.5);
    QTest::qWait(600);   // the window follows its content's size
    full->grabWindow().save(QStringLiteral("custom_full_screen.png"));
    (void)QTest::qWaitForWindowActive(full, 2000);
    drag(full, item(full, "fullDrawArea"), QPointF(300 * scale, 200 * scale), QPointF(420 * scale, 300 * scale));
    EXPECT_FALSE(full->isVisible());
    ASSERT_EQ(rois->roiList.size(), 3);
    EXPECT_TRUE(sameOnScreen(roi(2)->rect(), cv::Rect(300, 200, 120, 100), scale));
    set = visibleWindow("customPage");
    ASSERT_NE(set, nullptr);
    // Closed with the title bar's button: the choice stays.
    pick(set, 0, 1);
    set->close();
    QTest::qWait(100);
    EXPECT_FALSE(set->isVisible());
    EXPECT_EQ(roi(2)->method, 1);
    ASSERT_NE(roi(2)->setting, nullptr);
    EXPECT_STREQ(roi(2)->setting->metaObject()->className(), "SFRSetting");

    // Cancel, confirmed, closes the analysis page.
    (void)QTest::qWaitForWindowActive(page, 2000);
    click(page, item(page, "cancelButton"));
    QQuickWindow* msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    click(msg, item(msg, "acceptButton"));
    EXPECT_FALSE(page->isVisible());
}

TEST_F(CustomChart, ThreeKindsDrawnSavedReopenedMeasuredAndTheirResultsSaved)
{
    QQuickWindow* page = addChart();
    ASSERT_NE(page, nullptr);
    struct Drawn { cv::Rect rect; int family, model, method; const char* setting; };
    const Drawn drawn[] = {
        {cv::Rect(kWedge.x - 10, kWedge.y - 10, kWedge.width + 20, kWedge.height + 20), 0, 0, 0, "TvLineSet"},
        {cv::Rect(kEdge.x + 40, kEdge.y + 30, 160, 240), 0, 1, 1, "SFRSetting"},
        {kSteps, 2, 0, 3, "DRMoreSetting"},
    };
    for (const Drawn& d : drawn) {
        QQuickWindow* set = drawRoi(page, d.rect);
        ASSERT_NE(set, nullptr);
        pick(set, d.family, d.model);
        click(set, item(set, "okButton"));
        EXPECT_FALSE(set->isVisible());
    }
    ASSERT_EQ(rois->roiList.size(), 3);
    std::vector<cv::Rect> saved;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(roi(i)->method, drawn[i].method) << i;
        ASSERT_NE(roi(i)->setting, nullptr) << i;
        EXPECT_STREQ(roi(i)->setting->metaObject()->className(), drawn[i].setting) << i;
        // The drawn rectangle, to the displayed pixel.
        const cv::Rect r = roi(i)->rect();
        const double k = item(page, "customBody")->property("ratio").toDouble();
        EXPECT_NEAR(r.x, drawn[i].rect.x, k + 1) << i;
        EXPECT_NEAR(r.width, drawn[i].rect.width, 2 * k + 1) << i;
        saved.push_back(r);
    }
    EXPECT_EQ(roi(2)->setting->property("stepType").toInt(), 4);
    QAbstractItemModel* table = item(page, "roiTable")->property("model").value<QAbstractItemModel*>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 3);
    const QHash<int, QByteArray> roles = table->roleNames();
    auto cell = [&](int row, const char* role) { return table->data(table->index(row, 0), roles.key(role)).toString(); };
    EXPECT_EQ(cell(0, "modelType"), QStringLiteral("楔形线Tvline"));
    EXPECT_EQ(cell(1, "modelType"), QStringLiteral("斜边SFR"));
    EXPECT_EQ(cell(2, "modelType"), QStringLiteral("灰阶"));
    EXPECT_EQ(cell(1, "rois"), QStringLiteral("1:[%1,%2,%3,%4]").arg(saved[1].x).arg(saved[1].y).arg(saved[1].width).arg(saved[1].height));
    EXPECT_EQ(cell(0, "status"), QStringLiteral("NO"));
    page->grabWindow().save(QStringLiteral("custom_drawn.png"));

    // Finish: the chart's ROI list and settings are saved under its name.
    click(page, item(page, "finishButton"));
    QQuickWindow* msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(item(msg, "message")->property("text").toString(),
              QCoreApplication::translate("CustomPageModel", "In CustomPageModel.qml finish save the roi and setting"));
    click(msg, item(msg, "acceptButton"));
    const QString chart = p.dir.path() + QStringLiteral("/Charts/8/bench");
    QByteArray roiFile;
    ASSERT_TRUE(tarvotest::readBytes(chart + QStringLiteral("/roi.csv"), &roiFile));
    EXPECT_EQ(roiFile.count('\n'), 4);
    EXPECT_TRUE(roiFile.startsWith("0,0,800,600,-1,-1\n")) << roiFile.constData();
    EXPECT_EQ(p.profile->customChoice, 0);
    EXPECT_EQ(p.profile->type, 8);
    QMetaObject::invokeMethod(page, "close");

    // The photograph of the chart now shows its grey steps where the third
    // ROI lies.
    cv::Mat shot = photo();
    paintSteps(shot, saved[2]);
    ASSERT_TRUE(cv::imwrite(photoPath.toStdString(), shot));

    // Reopened from the catalogue: the ROIs come back with their kinds and
    // settings.
    QMetaObject::invokeMethod(p.profile, "update", Q_ARG(QString, QStringLiteral("bench")));
    pickPhoto(p, photoPath);
    page = visibleWindow("analysisPage");
    ASSERT_NE(page, nullptr);
    (void)QTest::qWaitForWindowExposed(page);
    QTest::qWait(500);
    ASSERT_EQ(rois->roiList.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(roi(i)->rect(), saved[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(roi(i)->method, drawn[i].method) << i;
        ASSERT_NE(roi(i)->setting, nullptr) << i;
        EXPECT_STREQ(roi(i)->setting->metaObject()->className(), drawn[i].setting) << i;
    }
    EXPECT_EQ(roi(2)->setting->property("stepType").toInt(), 4);
    QAbstractItemModel* overlay = item(page, "customBody")->property("overlayModel").value<QAbstractItemModel*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->rowCount(), 3);

    // All ROIs measured together.
    click(page, item(page, "analysisButton"));
    msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(item(msg, "message")->property("text").toString(),
              QCoreApplication::translate("CustomPageModel", "Finish  Analysis"));
    click(msg, item(msg, "acceptButton"));
    table = item(page, "roiTable")->property("model").value<QAbstractItemModel*>();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cell(i, "status"), QStringLiteral("OK")) << i;
    auto* tv = qobject_cast<TvLineResult*>(roi(0)->result);
    ASSERT_NE(tv, nullptr);
    // Two lines per cycle over the photograph's height at the wedge's cut.
    const double expectTv = 2.0 * kH * wedgeFreq(149);
    EXPECT_NEAR(tv->result.toDouble(), expectTv, 0.03 * expectTv);
    auto* mtf = qobject_cast<MtfResult*>(roi(1)->result);
    ASSERT_NE(mtf, nullptr);
    // The edge ROI of the photograph, measured as the library measures it.
    const std::unique_ptr<MtfResult> direct = libraryMtf(shot, saved[1]);
    ASSERT_NE(direct, nullptr);
    ASSERT_EQ(mtf->mtf50.size(), 4);
    EXPECT_EQ(mtf->mtf50, direct->mtf50);
    EXPECT_TRUE(roi(2)->bSuccess);

    // One ROI's results: the slanted edge opens its MTF and ESF windows.
    QMetaObject::invokeMethod(item(page, "roiTable"), "doubleClicked", Q_ARG(int, 1));
    QTest::qWait(800);
    QObject* group = item(page, "customBody")->property("resultGroup").value<QObject*>();
    ASSERT_NE(group, nullptr);
    const QVariantList windows = group->property("objects").toList();
    ASSERT_EQ(windows.size(), 2);
    for (int i = 0; i < windows.size(); ++i) {
        QQuickWindow* w = window(windows[i].value<QObject*>());
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->property("resultObj").value<QObject*>(), mtf);
        w->grabWindow().save(QStringLiteral("custom_result_%1.png").arg(i));
    }
    page->grabWindow().save(QStringLiteral("custom_measured.png"));

    // The results saved beside the photograph, one file per measured ROI.
    click(page, item(page, "saveResultButton"));
    QQuickWindow* save = visibleWindow("customSaveWindow");
    ASSERT_NE(save, nullptr);
    QMetaObject::invokeMethod(save, "doSomething");
    QTest::qWait(500);
    const QDir results(photos + QStringLiteral("/Results"));
    QByteArray text;
    ASSERT_TRUE(tarvotest::readBytes(results.filePath(QStringLiteral("custom_bench_1__TvLine.csv")), &text))
        << results.entryList().join(QLatin1Char(' ')).toStdString();
    const QVector<QStringList> tvRows = tarvotest::readCsv(QString::fromUtf8(text));
    bool tvFound = false;
    for (const QStringList& row : tvRows)
        if (row.contains(tv->result))
            tvFound = true;
    EXPECT_TRUE(tvFound) << text.constData();
    ASSERT_TRUE(tarvotest::readBytes(results.filePath(QStringLiteral("custom_bench_2__SFR.csv")), &text));
    const QVector<QStringList> sfrRows = tarvotest::readCsv(QString::fromUtf8(text));
    EXPECT_GT(sfrRows.size(), 10);
    EXPECT_TRUE(QFile::exists(results.filePath(QStringLiteral("bench_0.bmp"))));
    EXPECT_TRUE(QFile::exists(results.filePath(QStringLiteral("bench_1.bmp"))));
    ASSERT_TRUE(tarvotest::readBytes(results.filePath(QStringLiteral("custom_bench_3__DynamicRange.csv")), &text));
    EXPECT_GT(tarvotest::readCsv(QString::fromUtf8(text)).size(), 10);
    QQuickWindow* said = visibleWindow("saveMessage");
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(item(said, "message")->property("text").toString(),
              QCoreApplication::translate("MyResultSaveModel", "Save result finished!"));
    click(said, item(said, "acceptButton"));

    // The grey-step ROI's results: its dynamic-range and OECF windows.
    QMetaObject::invokeMethod(item(page, "roiTable"), "doubleClicked", Q_ARG(int, 2));
    QTest::qWait(800);
    const QVariantList steps = group->property("objects").toList();
    ASSERT_EQ(steps.size(), 2);
    for (int i = 0; i < steps.size(); ++i) {
        QQuickWindow* w = window(steps[i].value<QObject*>());
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->property("resultObj").value<QObject*>(), roi(2)->result);
        w->grabWindow().save(QStringLiteral("custom_steps_%1.png").arg(i));
    }
}

// A grey-step ROI given the 12-step ISO 14524 type measures with that
// type's 12 densities (kept in its settings file), and the result windows
// it opened go when the page is left.
TEST_F(CustomChart, TwelveStepRoiMeasuresWithItsOwnDensitiesAndItsWindowsCloseWithThePage)
{
    cv::Mat shot = photo();
    paintStepCells(shot, kSteps, DR_12_ISO14524);
    ASSERT_TRUE(cv::imwrite(photoPath.toStdString(), shot));
    QQuickWindow* page = addChart();
    ASSERT_NE(page, nullptr);
    QQuickWindow* set = drawRoi(page, kSteps);
    ASSERT_NE(set, nullptr);
    pick(set, 2, 0);
    QQuickItem* steps = item(set, "stepType");
    ASSERT_NE(steps, nullptr);
    steps->setProperty("currentIndex", int(DR_12_ISO14524));
    QTest::qWait(100);
    auto* grey = qobject_cast<BaseSetting*>(roi(0)->setting);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->property("stepType").toInt(), int(DR_12_ISO14524));
    const SDrPatchInfo layout = getPatchInfo(DR_12_ISO14524);
    ASSERT_EQ(layout.nPatch, 12);
    const QVector<float> twelve(layout.pDensity, layout.pDensity + layout.nPatch);
    EXPECT_EQ(grey->densities, twelve);
    click(set, item(set, "okButton"));

    // Kept with the ROI's settings.
    click(page, item(page, "finishButton"));
    QQuickWindow* msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    click(msg, item(msg, "acceptButton"));
    QByteArray xml;
    ASSERT_TRUE(tarvotest::readBytes(p.dir.path() + QStringLiteral("/Charts/8/bench/0.xml"), &xml));
    EXPECT_EQ(xml.count("<density>"), 12);
    EXPECT_TRUE(xml.contains("<grayStepType>0</grayStepType>")) << xml.constData();

    (void)QTest::qWaitForWindowActive(page, 2000);
    click(page, item(page, "analysisButton"));
    msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    click(msg, item(msg, "acceptButton"));
    ASSERT_TRUE(roi(0)->bSuccess) << rois->failureText().toStdString();
    auto* out = qobject_cast<DynamicRangeOutput*>(roi(0)->result);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->zonePixel.rows, 12);
    EXPECT_NEAR(out->gamma, 1.0 / 2.2, 0.03);

    // Its result windows, then Cancel: declined, they stay; confirmed, the
    // page and its windows go.
    QMetaObject::invokeMethod(item(page, "roiTable"), "doubleClicked", Q_ARG(int, 0));
    QTest::qWait(800);
    QObject* group = item(page, "customBody")->property("resultGroup").value<QObject*>();
    ASSERT_NE(group, nullptr);
    QList<QPointer<QQuickWindow>> shown;
    for (const QVariant& v : group->property("objects").toList())
        shown << window(v.value<QObject*>());
    ASSERT_EQ(shown.size(), 2);
    for (const QPointer<QQuickWindow>& w : shown)
        ASSERT_TRUE(w && w->isVisible());
    click(page, item(page, "cancelButton"));
    msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    click(msg, item(msg, "rejectButton"));
    EXPECT_TRUE(page->isVisible());
    for (const QPointer<QQuickWindow>& w : shown)
        EXPECT_TRUE(w && w->isVisible());
    click(page, item(page, "cancelButton"));
    msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    click(msg, item(msg, "acceptButton"));
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(shown.begin(), shown.end(), [](const QPointer<QQuickWindow>& w) { return w.isNull(); });
    }));
    EXPECT_TRUE(group->property("objects").toList().isEmpty());
}

// Closed with its title bar's button, the page takes its result windows
// and its save window with it.
TEST_F(CustomChart, PageClosedByItsTitleBarTakesItsWindowsWithIt)
{
    QQuickWindow* page = addChart();
    ASSERT_NE(page, nullptr);
    QQuickWindow* set = drawRoi(page, cv::Rect(kEdge.x + 40, kEdge.y + 30, 160, 240));
    ASSERT_NE(set, nullptr);
    pick(set, 0, 1);
    click(set, item(set, "okButton"));
    (void)QTest::qWaitForWindowActive(page, 2000);
    click(page, item(page, "analysisButton"));
    QQuickWindow* msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    click(msg, item(msg, "acceptButton"));
    ASSERT_TRUE(roi(0)->bSuccess) << rois->failureText().toStdString();
    QMetaObject::invokeMethod(item(page, "roiTable"), "doubleClicked", Q_ARG(int, 0));
    QTest::qWait(800);
    QObject* group = item(page, "customBody")->property("resultGroup").value<QObject*>();
    ASSERT_NE(group, nullptr);
    QList<QPointer<QQuickWindow>> shown;
    for (const QVariant& v : group->property("objects").toList())
        shown << window(v.value<QObject*>());
    ASSERT_EQ(shown.size(), 2);
    click(page, item(page, "saveResultButton"));
    QQuickWindow* save = visibleWindow("customSaveWindow");
    ASSERT_NE(save, nullptr);

    page->close();
    QTest::qWait(100);
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(save->isVisible());
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(shown.begin(), shown.end(), [](const QPointer<QQuickWindow>& w) { return w.isNull(); });
    }));
}

TEST_F(CustomChart, APhotographThatIsNoPictureAddsNoChartAndSaysWhy)
{
    const QString broken = photos + QStringLiteral("/scribble.png");
    ASSERT_TRUE(tarvotest::writeBytes(broken, QByteArray("no picture in here\n")));
    const QString family = p.dir.path() + QStringLiteral("/Charts/8");
    const QStringList before = QDir(family).entryList(QDir::Files);
    QByteArray catalogue;
    tarvotest::readBytes(family + QStringLiteral("/config.ini"), &catalogue);
    p.rec.messages.clear();
    photoPath = broken;
    EXPECT_EQ(addChart(), nullptr) << "the analysis page opened without a photograph";
    ASSERT_FALSE(p.rec.messages.isEmpty());
    EXPECT_TRUE(p.rec.messages.first().text.contains(broken)) << p.rec.messages.first().text.toStdString();
    // Neither the broken file nor an entry for it joined the catalogue.
    EXPECT_EQ(QDir(family).entryList(QDir::Files), before);
    QByteArray after;
    tarvotest::readBytes(family + QStringLiteral("/config.ini"), &after);
    EXPECT_EQ(after, catalogue);
    EXPECT_TRUE(p.main->isVisible());
}

// One failing ROI among good ones: a grey-step ROI whose density list is not
// its chart's, after a slanted edge, a Siemens star and a TV-line wedge. The
// good ROIs are measured and show OK, the failing one is named with its
// reason; each ROI's windows replace the previous ROI's; the saved results
// are the good ROIs'; a changed kind drops the result; the exit question can
// be declined.
TEST_F(CustomChart, OneFailingRoiIsNamedAndTheOthersAreMeasuredShownAndSaved)
{
    const cv::Rect kStar(300, 345, 280, 250);
    cv::Mat shot = photo();
    paintStar(shot, kStar);
    ASSERT_TRUE(cv::imwrite(photoPath.toStdString(), shot));

    QQuickWindow* page = addChart();
    ASSERT_NE(page, nullptr);
    struct Drawn { cv::Rect rect; int family, model, method; };
    const Drawn drawn[] = {
        {cv::Rect(kEdge.x + 40, kEdge.y + 30, 160, 240), 0, 1, 1},
        {kStar, 0, 2, 8},
        {cv::Rect(kWedge.x - 10, kWedge.y - 10, kWedge.width + 20, kWedge.height + 20), 0, 0, 0},
        {kSteps, 2, 0, 3},
    };
    for (const Drawn& d : drawn) {
        QQuickWindow* set = drawRoi(page, d.rect);
        ASSERT_NE(set, nullptr);
        pick(set, d.family, d.model);
        click(set, item(set, "okButton"));
    }
    ASSERT_EQ(rois->roiList.size(), 4);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(roi(i)->method, drawn[i].method) << i;
    // The grey-step ROI's densities are another chart's.
    ASSERT_NE(roi(3)->setting, nullptr);
    static_cast<BaseSetting*>(roi(3)->setting)->densities = {0.1f, 0.5f, 0.9f};
    const cv::Rect failing = roi(3)->rect();
    const QString failingName = QStringLiteral("3:[%1,%2,%3,%4]").arg(failing.x).arg(failing.y).arg(failing.width).arg(failing.height);

    click(page, item(page, "analysisButton"));
    QQuickWindow* msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    const QString said = item(msg, "message")->property("text").toString();
    const QStringList lines = said.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << said.toStdString();
    EXPECT_EQ(lines[0], QCoreApplication::translate("CustomPageModel", "Finish  Analysis"));
    EXPECT_TRUE(lines[1].startsWith(failingName + QLatin1Char(' '))) << said.toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("36")) && lines[1].contains(QStringLiteral("3"))) << said.toStdString();
    msg->grabWindow().save(QStringLiteral("custom_one_failing.png"));
    click(msg, item(msg, "acceptButton"));

    QAbstractItemModel* table = item(page, "roiTable")->property("model").value<QAbstractItemModel*>();
    ASSERT_NE(table, nullptr);
    const int statusRole = table->roleNames().key("status");
    const char* expected[] = {"OK", "OK", "OK", "NO"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table->data(table->index(i, 0), statusRole).toString(), QLatin1String(expected[i])) << i;
    auto* star = qobject_cast<SiemensStarOutput*>(roi(1)->result);
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->mtf().empty());
    EXPECT_EQ(roi(3)->result, nullptr);

    // The Siemens star's window, then the edge's windows in its place.
    QObject* group = item(page, "customBody")->property("resultGroup").value<QObject*>();
    ASSERT_NE(group, nullptr);
    QMetaObject::invokeMethod(item(page, "roiTable"), "doubleClicked", Q_ARG(int, 1));
    QTest::qWait(800);
    QVariantList windows = group->property("objects").toList();
    ASSERT_EQ(windows.size(), 1);
    QPointer<QQuickWindow> starWin = window(windows[0].value<QObject*>());
    ASSERT_FALSE(starWin.isNull());
    EXPECT_TRUE(starWin->isVisible());
    EXPECT_EQ(starWin->objectName(), QStringLiteral("siemensStarMtf"));
    EXPECT_EQ(starWin->property("resultObj").value<QObject*>(), star);
    starWin->grabWindow().save(QStringLiteral("custom_star_result.png"));

    QMetaObject::invokeMethod(item(page, "roiTable"), "doubleClicked", Q_ARG(int, 0));
    QTest::qWait(800);
    EXPECT_TRUE(starWin.isNull() || !starWin->isVisible());
    windows = group->property("objects").toList();
    ASSERT_EQ(windows.size(), 2);
    QList<QPointer<QQuickWindow>> edgeWins;
    for (const QVariant& v : windows) {
        edgeWins.append(window(v.value<QObject*>()));
        ASSERT_FALSE(edgeWins.back().isNull());
        EXPECT_TRUE(edgeWins.back()->isVisible());
        EXPECT_EQ(edgeWins.back()->property("resultObj").value<QObject*>(), roi(0)->result);
    }
    // Close All on one of them closes both; nothing else is left open.
    click(edgeWins[0], item(edgeWins[0], "closeAllButton"));
    QTest::qWait(300);
    for (const QPointer<QQuickWindow>& w : edgeWins)
        EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(group->property("objects").toList().isEmpty());

    // The failing ROI, asked for its results: measured again, named again,
    // no window.
    QMetaObject::invokeMethod(item(page, "roiTable"), "doubleClicked", Q_ARG(int, 3));
    msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    const QString again = item(msg, "message")->property("text").toString();
    EXPECT_TRUE(again.startsWith(QCoreApplication::translate("CustomPageModel", "analysis failed!") + QLatin1Char('\n') + failingName))
        << again.toStdString();
    click(msg, item(msg, "acceptButton"));
    EXPECT_TRUE(group->property("objects").toList().isEmpty());

    // The results saved beside the photograph: the three measured ROIs, not
    // the failing one.
    click(page, item(page, "saveResultButton"));
    QQuickWindow* save = visibleWindow("customSaveWindow");
    ASSERT_NE(save, nullptr);
    QMetaObject::invokeMethod(save, "doSomething");
    QTest::qWait(500);
    const QDir results(photos + QStringLiteral("/Results"));
    const QString listed = results.entryList().join(QLatin1Char(' '));
    EXPECT_TRUE(QFile::exists(results.filePath(QStringLiteral("custom_bench_1__SFR.csv")))) << listed.toStdString();
    EXPECT_TRUE(QFile::exists(results.filePath(QStringLiteral("custom_bench_2__SiemensStar.csv")))) << listed.toStdString();
    EXPECT_TRUE(QFile::exists(results.filePath(QStringLiteral("custom_bench_3__TvLine.csv")))) << listed.toStdString();
    EXPECT_TRUE(results.entryList({QStringLiteral("custom_bench_4_*")}).isEmpty()) << listed.toStdString();
    if (QQuickWindow* done = visibleWindow("saveMessage"))
        click(done, item(done, "acceptButton"));

    // The edge ROI given TV lines: its slanted-edge result goes.
    QPointer<QObject> edgeResult = roi(0)->result;
    QQuickItem* mask = item(page, "customMask");
    ASSERT_NE(mask, nullptr);
    QTest::mouseDClick(page, Qt::LeftButton, Qt::NoModifier, centre(visualChild(mask, QStringLiteral("maskRoi0"))));
    QTest::qWait(300);
    QQuickWindow* set = visibleWindow("customPage");
    ASSERT_NE(set, nullptr);
    pick(set, 0, 0);
    click(set, item(set, "okButton"));
    EXPECT_FALSE(set->isVisible());
    EXPECT_EQ(roi(0)->method, 0);
    EXPECT_EQ(roi(0)->result, nullptr);
    EXPECT_TRUE(edgeResult.isNull());
    table = item(page, "roiTable")->property("model").value<QAbstractItemModel*>();
    EXPECT_EQ(table->data(table->index(0, 0), statusRole).toString(), QStringLiteral("NO"));

    // The exit question can be declined, then accepted. (The mask is clicked
    // first: the page missed the release of the double click that opened
    // the settings.)
    (void)QTest::qWaitForWindowActive(page, 2000);
    click(page, visualChild(mask, QStringLiteral("maskRoi0")));
    click(page, item(page, "cancelButton"));
    msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    QQuickItem* no = item(msg, "rejectButton");
    ASSERT_NE(no, nullptr);
    EXPECT_TRUE(no->isVisible());
    click(msg, no);
    EXPECT_FALSE(msg->isVisible());
    EXPECT_TRUE(page->isVisible());
    click(page, item(page, "cancelButton"));
    msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    click(msg, item(msg, "acceptButton"));
    EXPECT_FALSE(page->isVisible());
}

// A chart reopened with a photograph of another size: the page says the
// photograph is wrong and which size the chart needs, and a run measures
// nothing and says so.
TEST_F(CustomChart, PhotographOfAnotherSizeIsRefusedWithThePagesMessage)
{
    QQuickWindow* page = addChart();
    ASSERT_NE(page, nullptr);
    QQuickWindow* set = drawRoi(page, cv::Rect(kEdge.x + 40, kEdge.y + 30, 160, 240));
    ASSERT_NE(set, nullptr);
    pick(set, 0, 1);
    click(set, item(set, "okButton"));
    click(page, item(page, "finishButton"));
    QQuickWindow* msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    click(msg, item(msg, "acceptButton"));
    QMetaObject::invokeMethod(page, "close");

    const QString other = photos + QStringLiteral("/other.png");
    ASSERT_TRUE(cv::imwrite(other.toStdString(), cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(128))));
    QMetaObject::invokeMethod(p.profile, "update", Q_ARG(QString, QStringLiteral("bench")));
    QTest::qWait(300);   // the photograph dialog opens again
    pickPhoto(p, other);
    page = visibleWindow("analysisPage");
    ASSERT_NE(page, nullptr);
    (void)QTest::qWaitForWindowExposed(page);
    msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(item(msg, "message")->property("text").toString(),
              QCoreApplication::translate("CustomPageModel", "wrong image!! Please input right image: ") + QStringLiteral("(800,600)!"));
    msg->grabWindow().save(QStringLiteral("custom_wrong_size.png"));
    click(msg, item(msg, "acceptButton"));
    EXPECT_EQ(rois->roiList.size(), 0);

    click(page, item(page, "analysisButton"));
    msg = visibleWindow("customMessage");
    ASSERT_NE(msg, nullptr);
    const QString said = item(msg, "message")->property("text").toString();
    EXPECT_TRUE(said.startsWith(QCoreApplication::translate("CustomPageModel", "analysis failed!") + QLatin1Char('\n')))
        << said.toStdString();
    click(msg, item(msg, "acceptButton"));
    QMetaObject::invokeMethod(page, "close");
}

