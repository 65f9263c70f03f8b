// The custom chart, from the real main window of the program (started
// in-process as start-up starts it) on a virtual X display: a chart is
// added from a photograph, ROIs are drawn with the mouse and given their
// measurements from the model tree, the chart is saved, reopened, measured
// as a whole, one ROI's results are shown and the results are saved and
// read back. Screenshots: custom_*.png in the working folder.
#include "MainPage/AppEngine.h"
#include "MainPage/AppFolder.h"
#include "MainPage/LibraryNotifiers.h"
#include "MainPage/QmlRegistration.h"
#include "MainPage/Translator.h"
#include "MaterialUI/ScreenMetrics.h"

#include "CsvReader.h"
#include "ImgCvt.h"
#include "MtfResult.h"
#include "Notifier.h"
#include "Profile.h"
#include "RecordingNotifier.h"
#include "Roi.h"
#include "RoiLists.h"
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

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

static void initProgramResources()
{
    Q_INIT_RESOURCE(tarvotest_qml);
    Q_INIT_RESOURCE(tarvotest_translations);
    Q_INIT_RESOURCE(tarvotest_pictures);
}

namespace {

QString binDir()
{
    const QString env = qEnvironmentVariable("TARVO_APP_DIR");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin") : env;
}

bool copyCharts(const QString& to)
{
    const QString from = binDir() + QStringLiteral("/Charts");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QStringLiteral("/Charts/") + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).absolutePath());
        if (!QFile::copy(src, dst))
            return false;
    }
    return true;
}

// Collects every QML warning of the run: each one is a fault.
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;
void collect(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (type == QtWarningMsg && (msg.contains(QLatin1String("qrc:/")) || msg.contains(QLatin1String(".qml"))))
        g_warnings << msg;
    if (g_previous)
        g_previous(type, ctx, msg);
}

// The program as start-up builds it, in an application folder of its own.
class Program
{
public:
    Program()
    {
        initProgramResources();
        ok = dir.isValid() && copyCharts(dir.path());
        setAppFolder(dir.path());
        setNotifier(&rec);
        util_TarvoLib::setNotifier(&rec);
        util_Kelvane::setNotifier(&rec);
        util_Vantor::setNotifier(&rec);
        Translator* t = Translator::instance();
        t->loadLanguage(QStringLiteral("Chinese"));
        QCoreApplication::installTranslator(t);
        registerScreenMetrics();
        engine.rootContext()->setContextProperty(QStringLiteral("translator"), t);
        engine.addImportPath(binDir());
        g_pEngine = &engine;
        registerQmlInterface();
        profile = qobject_cast<Profile*>(context("Profile"));
        profile->appDir = dir.path();
        rois = qobject_cast<RoiLists*>(context("RoiLists"));
        rois->appDir = dir.path();
        engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
        ok = ok && !engine.rootObjects().isEmpty() && rois;
        if (ok)
            main = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }

    ~Program()
    {
        setNotifier(nullptr);
        util_TarvoLib::setNotifier(nullptr);
        util_Kelvane::setNotifier(nullptr);
        util_Vantor::setNotifier(nullptr);
        setAppFolder(QString());
    }

    QObject* context(const char* name) const
    {
        return engine.rootContext()->contextProperty(QString::fromLatin1(name)).value<QObject*>();
    }

    QTemporaryDir dir;
    RecordingNotifier rec;
    QQmlApplicationEngine engine;
    Profile* profile = nullptr;
    RoiLists* rois = nullptr;
    QQuickWindow* main = nullptr;
    bool ok = false;
};

QQuickItem* visualChild(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* c : root->childItems())
        if (QQuickItem* found = visualChild(c, name))
            return found;
    return nullptr;
}

QQuickItem* item(QQuickWindow* w, const char* name)
{
    return w ? visualChild(w->contentItem(), QString::fromLatin1(name)) : nullptr;
}

QPoint centre(QQuickItem* it)
{
    return it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
}

void click(QQuickWindow* w, QQuickItem* it, Qt::MouseButton button = Qt::LeftButton)
{
    ASSERT_NE(it, nullptr);
    QTest::mouseClick(w, button, Qt::NoModifier, centre(it));
    QTest::qWait(50);
}

QQuickWindow* window(QObject* o)
{
    return qobject_cast<QQuickWindow*>(o);
}

QQuickWindow* visibleWindow(const char* name)
{
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return qobject_cast<QQuickWindow*>(w);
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
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pa);
    for (int i = 1; i <= 8; ++i) {
        const QPoint q = pa + (pb - pa) * i / 8;
        QMouseEvent move(QEvent::MouseMove, q, w->mapToGlobal(q), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        QTest::qWait(10);
    }
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pb);
    QTest::qWait(300);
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

} // namespace

class CustomChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_warnings.clear();
        g_previous = qInstallMessageHandler(collect);
        ASSERT_TRUE(p.ok);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p.main));
        photos = p.dir.path() + QStringLiteral("/photos");
        QDir().mkpath(photos);
        photoPath = photos + QStringLiteral("/bench.png");
        ASSERT_TRUE(cv::imwrite(photoPath.toStdString(), photo()));
    }
    void TearDown() override
    {
        qInstallMessageHandler(g_previous);
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
    }

    Roi* roi(int i) { return qobject_cast<Roi*>(p.rois->getRoi(i)); }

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
            QTest::qWaitForWindowExposed(page);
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
        drag(page, draw, QPointF(r.x / k, r.y / k), QPointF(r.br().x / k, r.br().y / k));
        return visibleWindow("customPage");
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
    QString photos;
    QString photoPath;
};

TEST_F(CustomChart, ModelTreeGivesEachRoiItsSettingAndCancelPutsItBack)
{
    QQuickWindow* page = addChart();
    ASSERT_NE(page, nullptr);
    QQuickWindow* set = drawRoi(page, cv::Rect(100, 100, 120, 90));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(p.rois->roiList.size(), 1);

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
    r0 = visualChild(mask, QStringLiteral("maskRoi0"));
    click(page, r0, Qt::RightButton);
    EXPECT_FALSE(roi(0)->bFine);
    EXPECT_EQ(p.rois->roiList.size(), 1);
    r0 = visualChild(mask, QStringLiteral("maskRoi0"));
    click(page, r0, Qt::RightButton);
    EXPECT_EQ(p.rois->roiList.size(), 0);

    // A drag beyond the photograph's edge gives a ROI cut to the photograph.
    set = drawRoi(page, cv::Rect(700, 500, 200, 200));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(p.rois->roiList.size(), 1);
    const cv::Rect cut = roi(0)->rect();
    EXPECT_LE(cut.br().x, kW);
    EXPECT_LE(cut.br().y, kH);
    EXPECT_GT(cut.width, 50);
    click(set, item(set, "okButton"));
}
