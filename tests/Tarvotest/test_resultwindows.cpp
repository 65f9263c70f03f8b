// The result windows and the save window as real windows: an edge photograph
// with a known MTF50 is opened, measured and shown on the MTF, ESF and LSF
// windows; the save window writes its files into "Results/" beside the
// photograph and answers only its own save. Under CTest it runs offscreen
// and once more under Xvfb, where it saves screenshots (RESULT_SHOTS).
#include "PhotoOpen.h"
#include "BorrowedSubRecords.h"
#include "SlantedEdgeRender.h"

#include "CallAlg.h"
#include "MainPage/AppEngine.h"
#include "MainPage/QmlRegistration.h"
#include "MainPage/Translator.h"
#include "MainPage/WindowFitter.h"
#include "MaterialUI/ScreenMetrics.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "StatusText.h"
#include "ResultPages/ResultFileSet.h"
#include "ResultPages/ResultSaveInterface.h"
#include "ResultPages/mtfresult/FreqUnits.h"
#include "SFRSetting.h"
#include "DotPatternOutput.h"
#include "DistortOutput.h"
#include "DynamicRangeOutput.h"
#include "EsfrResult.h"
#include "SFRplusOutput.h"
#include "ResultPages/SharedImgProvider.h"
#include "AnalysisPage/ImgProvider.h"
#include <opencv2/core/core_c.h>
#include "SiemensStarOutput.h"
#include "SiemensStarSetting.h"
#include "TvLineResult.h"
#include "TestSupport.h"
#include "WindowPictureCompare.h"
#include "WindowShots.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <limits>
#include <linux/capability.h>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include "../TarvoLib/ColorChartFixture.h"
#include "Color24Output.h"
#include "ColorChartState.h"
#include "ScalarGrid.h"
#include "SettingPage/gdcwSet/InputStdColor.h"
#include "ToneRecords.h"
#include "AnalysisPage/manualseka/SrcRoiOffer.h"
#include "DRMoreSetting.h"
#include "GrayChartOutput.h"

using picturecompare::onScreen;
using picturecompare::sameShare;
using namespace mtftest;

// The program's QML files, compiled into its core library.
static void initQmlResources() { Q_INIT_RESOURCE(tarvotest_qml); }

namespace {

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings << msg;
    if (g_previous)
        g_previous(type, ctx, msg);
}

class ResultWindows : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        initQmlResources();
        g_previous = qInstallMessageHandler(collect);
        s_dir = new QTemporaryDir;
        s_engine = new QQmlApplicationEngine;
        QString appDir = qEnvironmentVariable("TARVO_APP_DIR");
        if (appDir.isEmpty())
            appDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin");
        s_engine->addImportPath(appDir);
        registerScreenMetrics();
        WindowFitter::install();
        s_engine->rootContext()->setContextProperty(QStringLiteral("translator"), Translator::instance());
        g_pEngine = s_engine;
        registerQmlInterface();

        // The photograph: a slanted edge blurred with sigma 1.5 (MTF50 0.1249
        // cycles per pixel), opened as the operator opens it.
        EdgeSpec e;
        e.sigma = 1.5;
        e.angleDeg = 5.0;
        e.width = 240;
        e.height = 180;
        e.cx = 120;
        e.cy = 90;
        s_photo = s_dir->filePath(QStringLiteral("edge_01.png"));
        const cv::Mat img = renderEdge(e);
        QImage q(img.data, img.cols, img.rows, int(img.step), QImage::Format_BGR888);
        ASSERT_TRUE(q.save(s_photo));
        auto* preview = qobject_cast<ImgPreview*>(
            s_engine->rootContext()->contextProperty(QStringLiteral("imgOffer")).value<QObject*>());
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(tarvotest::openPhoto(*preview, s_photo));

        MtfInput in;
        in.m_method = 1;
        in.m_image = img.clone();
        in.roi = cv::Rect(70, 40, 100, 100);
        in.overSample = 4;
        in.fScale = 1.0f;
        ObjectBase* out = nullptr;
        CallAlg(&in, &out);
        s_record = dynamic_cast<MtfResult*>(out);
        s_setting = new SFRSetting();
    }
    static void TearDownTestSuite()
    {
        g_pEngine = nullptr;
        delete s_engine;
        delete s_record;
        delete s_setting;
        delete s_dir;
        qInstallMessageHandler(g_previous);
    }
    void SetUp() override
    {
        ASSERT_NE(s_record, nullptr);
        ASSERT_EQ(s_record->m_nResult, 0);
        setNotifier(&rec);
        g_warnings.clear();
    }
    void TearDown() override
    {
        setNotifier(nullptr);
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
    }

    // Creates the window of URL (or of inline QML) and shows it.
    QQuickWindow* open(const QUrl& url, const QByteArray& qml = QByteArray())
    {
        QQmlComponent c(s_engine);
        if (qml.isEmpty())
            c.loadUrl(url);
        else
            c.setData(qml, url);
        QObject* obj = c.create();
        EXPECT_NE(obj, nullptr) << c.errorString().toStdString();
        if (!obj)
            return nullptr;
        m_objects.emplace_back(obj);
        return qobject_cast<QQuickWindow*>(obj);
    }
    void showAndSettle(QQuickWindow* w)
    {
        QMetaObject::invokeMethod(w, "open");
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(400);
    }
    void shot(QQuickWindow* w, const QString& name, const std::function<void()>& redraw = {})
    {
        const QString folder = qEnvironmentVariable("RESULT_SHOTS");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(w->grabWindow().save(QDir(folder).filePath(name)));
        }
        windowshots::checkAndShoot(w, QFileInfo(name).completeBaseName(), redraw);
    }
    // An object by name among the QObject children, or an item among the
    // visual children (where Repeater delegates live).
    static QObject* find(QObject* root, const QString& name)
    {
        if (QObject* o = root->findChild<QObject*>(name))
            return o;
        QQuickItem* item = qobject_cast<QQuickItem*>(root);
        if (auto* w = qobject_cast<QQuickWindow*>(root))
            item = w->contentItem();
        if (!item)
            return nullptr;
        for (QQuickItem* c : item->childItems()) {
            if (c->objectName() == name)
                return c;
            if (QObject* o = find(c, name))
                return o;
        }
        return nullptr;
    }
    template <typename T = QObject>
    static T* child(QObject* root, const char* name)
    {
        T* o = qobject_cast<T*>(find(root, QString::fromLatin1(name)));
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    static void click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    static QString text(QObject* root, const char* name)
    {
        QObject* o = child(root, name);
        return o ? o->property("text").toString() : QStringLiteral("<missing>");
    }

    static QTemporaryDir* s_dir;
    static QQmlApplicationEngine* s_engine;
    static QString s_photo;
    static MtfResult* s_record;
    static SFRSetting* s_setting;
    RecordingNotifier rec;
    std::vector<std::unique_ptr<QObject>> m_objects;
};
QTemporaryDir* ResultWindows::s_dir = nullptr;
QQmlApplicationEngine* ResultWindows::s_engine = nullptr;
QString ResultWindows::s_photo;
MtfResult* ResultWindows::s_record = nullptr;
SFRSetting* ResultWindows::s_setting = nullptr;

} // namespace

TEST_F(ResultWindows, MtfWindowShowsCurvesAndFiguresInEachUnit)
{
    QQuickWindow* w = open(QUrl(QStringLiteral("qrc:/mtfresult/MtfShow.qml")));
    ASSERT_NE(w, nullptr);
    w->setProperty("setting", QVariant::fromValue<QObject*>(s_setting));
    w->setProperty("resultObj", QVariant::fromValue<QObject*>(s_record));
    showAndSettle(w);
    EXPECT_EQ(child(w, "mtfChart")->property("count").toInt(), 5);
    // MTF50 of the green channel: 0.1249 cycles per pixel.
    EXPECT_NEAR(text(w, "cell_1_2").toDouble(), 0.1249, 0.006);
    EXPECT_EQ(text(w, "cell_0_0"), QStringLiteral("MTF30"));
    EXPECT_EQ(text(w, "roiSize"), QStringLiteral("100 × 100 pixels"));
    EXPECT_EQ(text(w, "imgSize"), QStringLiteral("240 × 180 (W × H)"));
    auto* mark = child<QQuickItem>(w, "roiMark");
    EXPECT_GT(mark->width(), 10.0);
    shot(w, QStringLiteral("mtf_window.png"));

    // LW/PH: the same figure times twice the picture height.
    QObject* page = w->property("page").value<QObject*>();
    page->setProperty("unit", 3);
    QTest::qWait(100);
    EXPECT_NEAR(text(w, "cell_1_2").toDouble(), 0.1249 * 360, 1.5);
    EXPECT_EQ(child(w, "unitChooser")->property("currentText").toString(), QStringLiteral("LW/PH"));
    shot(w, QStringLiteral("mtf_window_lwph.png"));

    // A record whose figure lists are short: the missing cells show "-".
    MtfResult shortRecord;
    shortRecord.m_method = 1;
    shortRecord.m_image = cv::Mat(10, 10, CV_8UC3, cv::Scalar::all(0));
    shortRecord.mtf50 = {0.1f, 0.2f};
    page->setProperty("unit", 0);
    w->setProperty("resultObj", QVariant::fromValue<QObject*>(&shortRecord));
    QTest::qWait(50);
    EXPECT_EQ(text(w, "cell_1_1"), QStringLiteral("0.10"));
    EXPECT_EQ(text(w, "cell_1_3"), QStringLiteral("-"));
    EXPECT_EQ(text(w, "cell_4_4"), QStringLiteral("-"));
    w->setProperty("resultObj", QVariant::fromValue<QObject*>(s_record));
}

// The unit chooser of the MTF window offers FreqUnits' units in their order,
// and every entry shows the record's figures as FreqUnits converts them.
TEST_F(ResultWindows, MtfWindowUnitsAreFreqUnits)
{
    SFRSetting sized;
    sized.setProperty("spaceLen", 5.0f);
    sized.setProperty("pixelType", 2);
    sized.setProperty("unit", 1);
    for (SFRSetting* setting : {s_setting, &sized}) {
        QQuickWindow* w = open(QUrl(QStringLiteral("qrc:/mtfresult/MtfShow.qml")));
        ASSERT_NE(w, nullptr);
        w->setProperty("setting", QVariant::fromValue<QObject*>(setting));
        w->setProperty("resultObj", QVariant::fromValue<QObject*>(s_record));
        showAndSettle(w);
        const float spaceLen = setting->property("spaceLen").toFloat();
        const int pixelType = setting->property("pixelType").toInt();
        const QStringList offered = FreqUnits::offeredNames(spaceLen);
        const QVariantList units = FreqUnits::offeredUnits(spaceLen);
        QObject* chooser = child(w, "unitChooser");
        ASSERT_NE(chooser, nullptr);
        ASSERT_EQ(chooser->property("count").toInt(), offered.size()) << spaceLen;
        EXPECT_EQ(chooser->property("currentIndex").toInt(),
                  FreqUnits::entryOf(setting->property("unit").toInt(), spaceLen));
        const QVector<float> MtfResult::*rows[] = {&MtfResult::mtf30, &MtfResult::mtf50, &MtfResult::mtf30P,
                                                   &MtfResult::mtf50P};
        for (int i = 0; i < offered.size(); ++i) {
            QVariant shown;
            QMetaObject::invokeMethod(chooser, "textAt", Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, i));
            EXPECT_EQ(shown.toString(), offered[i]);
            chooser->setProperty("currentIndex", i);
            QMetaObject::invokeMethod(chooser, "activated", Q_ARG(int, i));
            QTest::qWait(20);
            const int unit = units[i].toInt();
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    const double v = FreqUnits::convert((s_record->*rows[r])[c], unit, spaceLen, pixelType,
                                                        s_record->m_image.rows);
                    const QByteArray cell = QStringLiteral("cell_%1_%2").arg(r).arg(c + 1).toLatin1();
                    EXPECT_EQ(text(w, cell.constData()), QString::number(v, 'f', 2)) << offered[i].toStdString();
                }
            }
            // The Nyquist modulation is no frequency: it stays as it is.
            EXPECT_EQ(text(w, "cell_4_4"), QString::number(double(s_record->nqmtf[3]), 'f', 2));
        }
        if (setting == &sized)
            shot(w, QStringLiteral("mtf_window_pixel_size.png"));
        w->close();
    }
}

TEST_F(ResultWindows, EsfAndLsfWindowsShowTheEdge)
{
    QQuickWindow* esf = open(QUrl(QStringLiteral("qrc:/mtfresult/EsfShow.qml")));
    ASSERT_NE(esf, nullptr);
    esf->setProperty("setting", QVariant::fromValue<QObject*>(s_setting));
    esf->setProperty("resultObj", QVariant::fromValue<QObject*>(s_record));
    showAndSettle(esf);
    EXPECT_EQ(child(esf, "esfChart")->property("count").toInt(), 4);
    // Every length in pixels, and said so.
    EXPECT_EQ(text(esf, "value_0"), QString::number(double(s_record->rise), 'f', 2) + QStringLiteral(" px"));
    auto* fit = child<QQuickItem>(esf, "fitEdgePicture");
    EXPECT_EQ(fit->property("status").toInt(), 1 /* Ready */);
    EXPECT_EQ(fit->property("sourceSize").toSize(), QSize(100, 100));
    shot(esf, QStringLiteral("esf_window.png"));

    QQuickWindow* lsf = open(QUrl(QStringLiteral("qrc:/mtfresult/LsfShow.qml")));
    ASSERT_NE(lsf, nullptr);
    lsf->setProperty("resultObj", QVariant::fromValue<QObject*>(s_record));
    showAndSettle(lsf);
    EXPECT_EQ(child(lsf, "lsfChart")->property("count").toInt(), 4);
    shot(lsf, QStringLiteral("lsf_window.png"));
}

TEST_F(ResultWindows, SaveWindowWritesIntoResultsBesideThePhotograph)
{
    const QByteArray qml = R"(
import QtQuick 2.12
import "qrc:/resultModel"
Item {
    property alias a: winA
    property alias b: winB
    property int closed: 0
    MyResultSaveModel {
        id: winA
        objectName: "saveA"
        onReSvSignal: ResultInterface.saveResult(folderSet + fileNmSet, clAfterSv)
        onCloseResults: closed++
    }
    MyResultSaveModel { id: winB; objectName: "saveB" }
}
)";
    QQmlComponent c(s_engine);
    c.setData(qml, QUrl(QStringLiteral("qrc:/saveTest.qml")));
    std::unique_ptr<QObject> root(c.create());
    ASSERT_NE(root, nullptr) << c.errorString().toStdString();
    auto* a = root->property("a").value<QQuickWindow*>();
    auto* b = root->property("b").value<QQuickWindow*>();
    ASSERT_NE(a, nullptr);
    const QString results = s_dir->filePath(QStringLiteral("Results/"));
    EXPECT_EQ(a->property("folder").toString(), results);
    EXPECT_EQ(a->property("prefix").toString(), QStringLiteral("edge_01"));
    // "浏览..." takes the folder the operator picks and adds "Results/".
    showAndSettle(a);
    rec.fileAnswer = s_dir->filePath(QStringLiteral("picked"));
    click(child<QQuickItem>(a, "browseButton"));
    EXPECT_EQ(a->property("folder").toString(), s_dir->filePath(QStringLiteral("picked/Results/")));
    rec.fileAnswer.clear();
    click(child<QQuickItem>(a, "browseButton"));   // cancelled: the folder stays
    EXPECT_EQ(a->property("folder").toString(), s_dir->filePath(QStringLiteral("picked/Results/")));
    a->setProperty("folder", results);

    QObject* ri = s_engine->rootContext()->contextProperty(QStringLiteral("ResultInterface")).value<QObject*>();
    QMetaObject::invokeMethod(ri, "setResult", Q_ARG(QObject*, s_record));
    a->setProperty("closeAfterSave", true);
    showAndSettle(a);
    shot(a, QStringLiteral("save_window.png"));
    click(child<QQuickItem>(a, "yesButton"));
    QTest::qWait(200);
    EXPECT_TRUE(QFile::exists(results + QStringLiteral("edge_01_summary.csv")));

    auto* dlgA = a->property("messageDialog").value<QQuickWindow*>();
    auto* dlgB = b->property("messageDialog").value<QQuickWindow*>();
    ASSERT_NE(dlgA, nullptr);
    EXPECT_TRUE(dlgA->isVisible());
    EXPECT_FALSE(dlgB->isVisible());   // another window's save leaves it alone
    EXPECT_EQ(dlgA->property("msg").toString(), QStringLiteral("Save result finished!"));
    shot(dlgA, QStringLiteral("save_finished.png"));
    click(child<QQuickItem>(dlgA, "acceptButton"));
    QTest::qWait(100);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(root->property("closed").toInt(), 1);

    // A relative folder: the operator is told why (the offer of another
    // folder declined), the field keeps the text and nothing is saved.
    QFile::remove(results + QStringLiteral("edge_01_summary.csv"));
    showAndSettle(a);
    a->setProperty("folder", QStringLiteral("Results/"));
    a->requestActivate();
    (void)QTest::qWaitForWindowActive(a, 2000);
    rec.messages.clear();
    rec.answer = false;
    QTest::keyClick(a, Qt::Key_Return);
    QTest::qWait(100);
    EXPECT_EQ(a->property("folder").toString(), QStringLiteral("Results/"));
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages[0].text.contains(QStringLiteral("Results/"))) << rec.messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(results + QStringLiteral("edge_01_summary.csv")));
    EXPECT_TRUE(a->isVisible());
    rec.answer = true;

    // A refused save (a failed run) tells the operator why; no "finished".
    MtfResult failed;
    failed.m_method = 1;
    failed.m_nResult = -10;
    QMetaObject::invokeMethod(ri, "setResult", Q_ARG(QObject*, &failed));
    a->setProperty("folder", results);
    rec.messages.clear();
    click(child<QQuickItem>(a, "yesButton"));
    QTest::qWait(100);
    // One message (the result interface's), not a second one in the window.
    EXPECT_FALSE(dlgA->isVisible());
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].text, errorText(-10));
    EXPECT_TRUE(a->isVisible());
    QMetaObject::invokeMethod(ri, "setResult", Q_ARG(QObject*, s_record));
    dlgA->hide();
    a->hide();
}

// The shared message box shows a long message whole: a list of failing
// ROIs wraps at a readable width and grows, a message taller than the screen
// scrolls inside a box that stays on the screen, a long word wraps anywhere.
TEST_F(ResultWindows, MessageBoxShowsLongMessagesWhole)
{
    QQuickWindow* box = open(QUrl(QStringLiteral("qrc:/messageTest.qml")),
                             "import MaterialUI 1.0\nMessageDlg { buttons: 1 }");
    ASSERT_NE(box, nullptr);
    auto* message = child<QQuickItem>(box, "message");
    auto* area = child<QQuickItem>(box, "messageArea");
    ASSERT_TRUE(message && area);

    // A short message keeps the compact box.
    box->setProperty("msg", QStringLiteral("Save result finished!"));
    showAndSettle(box);
    EXPECT_EQ(message->width(), 200.0);
    EXPECT_EQ(message->property("lineCount").toInt(), 1);

    // The custom chart's run with six failing ROIs: every line in view.
    QStringList rois{QStringLiteral("自定义图卡分析有选区失败:")};
    for (int k = 0; k < 6; ++k)
        rois << QStringLiteral("%1:[%2,%3,240,180] ").arg(k).arg(100 + 300 * k).arg(80 + 200 * k)
                    + errorText(-10);
    box->setProperty("msg", rois.join(QLatin1Char('\n')));
    QTest::qWait(300);
    EXPECT_FALSE(message->property("truncated").toBool());
    EXPECT_GE(message->property("lineCount").toInt(), 7);
    EXPECT_GT(message->width(), 200.0);
    EXPECT_LE(message->width(), 480.0);
    EXPECT_EQ(area->height(), message->height()) << "the list scrolls although the screen has room";
    EXPECT_FALSE(area->property("interactive").toBool());
    shot(box, QStringLiteral("message_failing_rois.png"));

    // Far more lines than the screen holds: the box stays on the screen and
    // its text scrolls to the last line.
    QStringList many;
    for (int k = 0; k < 120; ++k)
        many << QStringLiteral("%1:[10,10,50,50] ").arg(k) + errorText(-10);
    box->setProperty("msg", many.join(QLatin1Char('\n')));
    QTest::qWait(300);
    EXPECT_FALSE(message->property("truncated").toBool());
    EXPECT_GE(message->property("lineCount").toInt(), 120);
    EXPECT_LT(area->height(), message->height());
    EXPECT_TRUE(area->property("interactive").toBool());
    EXPECT_LE(box->height(), availableScreenSize().height());
    auto* bar = child<QQuickItem>(box, "messageScrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    area->setProperty("contentY", message->height() - area->height());
    QTest::qWait(100);
    EXPECT_DOUBLE_EQ(area->property("contentY").toDouble(), message->height() - area->height());
    shot(box, QStringLiteral("message_many_lines.png"));

    // One long word (a path wider than the screen) wraps anywhere instead of
    // running off the box, which is no wider than the screen.
    box->setProperty("msg", QStringLiteral("/home/operator/photos/") + QString(600, QLatin1Char('x'))
                                + QStringLiteral(".png"));
    QTest::qWait(300);
    EXPECT_GT(message->property("lineCount").toInt(), 1);
    EXPECT_LE(message->property("contentWidth").toReal(), message->width() + 0.5);
    EXPECT_LE(box->width(), availableScreenSize().width());
    box->hide();
}

TEST_F(ResultWindows, ResultWindowSavesItselfAsAPicture)
{
    QQuickWindow* w = open(QUrl(QStringLiteral("qrc:/mtfresult/LsfShow.qml")));
    ASSERT_NE(w, nullptr);
    w->setProperty("resultObj", QVariant::fromValue<QObject*>(s_record));
    showAndSettle(w);
    QVariant target;
    QMetaObject::invokeMethod(w, "saveDlgToImage", Q_RETURN_ARG(QVariant, target),
                              Q_ARG(QVariant, s_dir->path()), Q_ARG(QVariant, QStringLiteral("png")),
                              Q_ARG(QVariant, QString()));
    EXPECT_EQ(target.toString(), s_dir->filePath(QStringLiteral("LSF CURVE.png")));
    // "关闭所有" asks the page that owns the windows to release them.
    QQmlComponent owner(s_engine);
    owner.setData("import QtQml 2.12\nQtObject { property int released: 0; function releaseFigures() { released++ } }",
                  QUrl(QStringLiteral("qrc:/owner.qml")));
    std::unique_ptr<QObject> page(owner.create());
    ASSERT_NE(page, nullptr);
    QMetaObject::invokeMethod(child(w, "closeAllButton"), "clicked");   // no owner: nothing happens
    w->setProperty("parentDlg", QVariant::fromValue<QObject*>(page.get()));
    QMetaObject::invokeMethod(child(w, "closeAllButton"), "clicked");
    EXPECT_EQ(page->property("released").toInt(), 1);
    // "截图" asks for a folder and saves both columns there.
    const QString shots = s_dir->filePath(QStringLiteral("shots"));
    ASSERT_TRUE(QDir().mkpath(shots));
    rec.fileAnswer = shots;
    // (Below the fold on a small offscreen screen: pressed through its signal.)
    QMetaObject::invokeMethod(child(w, "cropButton"), "clicked");
    ASSERT_EQ(rec.prompts.size(), 1);
    QObject* vb = s_engine->rootContext()->contextProperty(QStringLiteral("svResVB")).value<QObject*>();
    bool appeared = false;
    QMetaObject::invokeMethod(vb, "waitForFile", Q_RETURN_ARG(bool, appeared), Q_ARG(QString, target.toString()),
                              Q_ARG(int, 5000));
    EXPECT_TRUE(appeared);
    QImage pic(target.toString());
    EXPECT_GE(pic.width(), 500);
    EXPECT_TRUE(vb->property("path").isValid());
    bool shotSaved = false;
    QMetaObject::invokeMethod(vb, "waitForFile", Q_RETURN_ARG(bool, shotSaved),
                              Q_ARG(QString, shots + QStringLiteral("/PageScreenshots.bmp")), Q_ARG(int, 5000));
    EXPECT_TRUE(shotSaved);
    EXPECT_EQ(QImage(shots + QStringLiteral("/PageScreenshots.bmp")).size(), pic.size());
}

TEST_F(ResultWindows, ChartScriptChecksItsInputAndSkipsPointsThatAreNoNumbers)
{
    const QByteArray qml = R"(
import QtQuick 2.12
import QtQuick.Window 2.12
import QtCharts 2.3
import "qrc:/resultPage/resultPage.js" as ResultPage
import "qrc:/resultPage/resultSave.js" as ResultSave
Window {
    width: 400; height: 300
    property alias chart: chart
    function draw(points, names, ranges) { ResultPage.createSeries(chart, ax, ay, points, names, ranges) }
    function counts() { var c = []; for (var i = 0; i < chart.count; ++i) c.push(chart.series(i).count); return c }
    function range() { return [ax.min, ax.max, ay.min, ay.max] }
    function colour(i) { return chart.series(i).color.toString() }
    function picture(folder, name, item) { return ResultSave.svWindowToPic(folder, name, item, false) }
    function progress(v, cur, total) { return ResultSave.progressBarShow(chart, v, cur, total) }
    ChartView {
        id: chart
        anchors.fill: parent
        ValueAxis { id: ax; min: 0; max: 10 }
        ValueAxis { id: ay; min: 0; max: 10 }
    }
}
)";
    QQuickWindow* w = open(QUrl(QStringLiteral("qrc:/chartScriptTest.qml")), qml);
    ASSERT_NE(w, nullptr);
    auto call = [&](const char* fn, QVariantList args = {}) {
        QVariant ret;
        QGenericArgument a[3];
        QVariant held[3];
        for (int i = 0; i < args.size(); ++i) {
            held[i] = args[i];
            a[i] = Q_ARG(QVariant, held[i]);
        }
        QMetaObject::invokeMethod(w, fn, Q_RETURN_ARG(QVariant, ret), a[0], a[1], a[2]);
        return ret;
    };
    const QVariantList line{QPointF(0, 1), QPointF(qQNaN(), 2), QPointF(2, qQNaN()), QPointF(3, 4)};
    // Three range values: nothing changes.
    call("draw", {QVariantList{line}, QVariantList{"a"}, QVariantList{1, 2, 3}});
    EXPECT_EQ(call("counts").toList().size(), 0);
    EXPECT_EQ(call("range").toList(), (QVariantList{0.0, 10.0, 0.0, 10.0}));
    // Names and point lists of different lengths: the axes move, nothing is drawn.
    call("draw", {QVariantList{line, line}, QVariantList{"a"}, QVariantList{-1, 5, 0, 2}});
    EXPECT_EQ(call("counts").toList().size(), 0);
    EXPECT_EQ(call("range").toList(), (QVariantList{-1.0, 5.0, 0.0, 2.0}));
    // Six series: coloured by position, points that are no numbers left out.
    QVariantList six, names;
    for (int i = 0; i < 6; ++i) {
        six << QVariant(line);
        names << QStringLiteral("s%1").arg(i);
    }
    call("draw", {six, names, QVariantList{0, 3, 0, 4}});
    EXPECT_EQ(call("counts").toList(), (QVariantList{2, 2, 2, 2, 2, 2}));
    const char* colours[5] = {"#ff0000", "#008000", "#0000ff", "#ffffff", "#ffff00"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(call("colour", {i}).toString(), QString::fromLatin1(colours[i]));

    // The picture's name carries the time stamp of the result clock.
    ResultSaveInterface::setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2, 45)); });
    const QVariantList pic = call("picture", {s_dir->path() + QLatin1Char('/'), QStringLiteral("IMG_01"),
                                              QVariant::fromValue<QObject*>(nullptr)})
                                 .toList();
    ResultSaveInterface::setClock(nullptr);
    // No window: nothing written, and the answer says why.
    ASSERT_EQ(pic.size(), 3);
    EXPECT_FALSE(pic[0].toBool());
    EXPECT_FALSE(pic[2].toString().isEmpty());
    EXPECT_EQ(pic[1].toString(), s_dir->path() + QStringLiteral("/IMG_01_Zentak_Shoot_2024_3_5_9_7_2_45.jpg"));

    // One progress popup at a time.
    QObject* first = call("progress", {0.25, 1, 4}).value<QObject*>();
    ASSERT_NE(first, nullptr);
    QPointer<QObject> gone(first);
    QObject* second = call("progress", {0.5, 2, 4}).value<QObject*>();
    ASSERT_NE(second, nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(find(w, QStringLiteral("progressText"))->property("text").toString(), QStringLiteral("state:2/4"));
}

// The field-of-view table: its headings and angles whole in their cells,
// in both languages, on either screen.
TEST_F(ResultWindows, FieldOfViewTableShowsItsHeadingsWhole)
{
    QQuickWindow* w = open(QUrl(QStringLiteral("qrc:/fovmainpage/FovResult.qml")));
    ASSERT_NE(w, nullptr);
    QObject* fovRes = s_engine->rootContext()->contextProperty(QStringLiteral("FovRes")).value<QObject*>();
    ASSERT_NE(fovRes, nullptr);
    QMetaObject::invokeMethod(fovRes, "resultReady", Q_ARG(QString, QStringLiteral("114.6")),
                              Q_ARG(QString, QStringLiteral("90.0")), Q_ARG(QString, QStringLiteral("73.7")));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(400);
    EXPECT_EQ(text(w, "fovValue_0"), QStringLiteral("114.6"));
    EXPECT_EQ(text(w, "fovValue_2"), QStringLiteral("73.7"));
    shot(w, QStringLiteral("fov_result_window.png"));
}

TEST_F(ResultWindows, TvlineWindowShowsCurveReadingsAndResolution)
{
    TvLineResult record;
    std::vector<float> m, f;
    for (int i = 0; i < 40; ++i) {
        f.push_back(0.01f * (i + 1));
        if (i < 37)
            m.push_back(float(std::exp(-2.0 * M_PI * M_PI * 2.25 * f.back() * f.back())));
    }
    record.setMoudle(m);
    record.setFreq(f);
    record.mtfMetric.mtf50 = {0.1249f};
    record.mtfMetric.mtf10 = {0.2276f};
    record.setResult(QStringLiteral("431.20"));
    QQuickWindow* w = open(QUrl(QStringLiteral("qrc:/tvlineresult/Tvline_MTF.qml")));
    ASSERT_NE(w, nullptr);
    w->setProperty("resultObj", QVariant::fromValue<QObject*>(&record));
    showAndSettle(w);
    EXPECT_EQ(child(w, "tvlineChart")->property("count").toInt(), 1);
    EXPECT_EQ(text(w, "resolution"), QStringLiteral("431.20 LW/PH"));
    EXPECT_EQ(text(w, "metric0"), QStringLiteral("mtf10: 0.228"));
    EXPECT_EQ(text(w, "metric1"), QStringLiteral("mtf10P: -"));
    EXPECT_EQ(text(w, "metric6"), QStringLiteral("mtf50: 0.125"));
    shot(w, QStringLiteral("tvline_window.png"));
}

TEST_F(ResultWindows, SiemensStarWindowShowsSegmentsAndTheirReadings)
{
    SiemensStarOutput record;
    const int n = 12;
    for (int j = 0; j < 64; ++j) {
        record.m_freq.push_back(20.0f * (j + 1));
        record.m_radius.push_back(400 - 6 * j);
    }
    for (int s = 0; s < n; ++s) {
        record.m_angle.push_back(float(2.0 * M_PI * (s + 0.5) / n));
        std::vector<float> row;
        const double sigma = 1.0 + 0.05 * s;
        for (float fr : record.m_freq) {
            const double cyclesPerPixel = fr / 2000.0;
            row.push_back(float(std::exp(-2.0 * M_PI * M_PI * sigma * sigma * cyclesPerPixel * cyclesPerPixel)));
        }
        record.m_mtf.push_back(row);
    }
    SiemensStarSetting setting;
    setting.setNSegment(n);
    QQuickWindow* w = open(QUrl(QStringLiteral("qrc:/siemensstarRes/SiemensStar_MTF.qml")));
    ASSERT_NE(w, nullptr);
    w->setProperty("setting", QVariant::fromValue<QObject*>(&setting));
    w->setProperty("resultObj", QVariant::fromValue<QObject*>(&record));
    showAndSettle(w);
    EXPECT_EQ(child(w, "siemensChart")->property("count").toInt(), 8);
    EXPECT_EQ(child(w, "segmentList")->property("count").toInt(), 8);
    shot(w, QStringLiteral("siemens_window.png"));
}

TEST_F(ResultWindows, DotPatternWindowsShowAberrationDistortionAndGrid)
{
    DotPatternOutput record;
    record.m_image = cv::Mat(480, 640, CV_8UC3, cv::Scalar(230, 230, 230));
    std::vector<SDotInfo> dots;
    const cv::Point c(320, 240);
    for (int gy = -4; gy <= 4; ++gy)
        for (int gx = -6; gx <= 6; ++gx) {
            SDotInfo d;
            d.index = int(dots.size());
            d.placed = true;
            d.idealCenter = cv::Point(c.x + 48 * gx, c.y + 48 * gy);
            const double r = std::hypot(48.0 * gx, 48.0 * gy) / 400.0;
            const double k = 1.0 - 0.03 * r * r;   // barrel
            d.channelCenter[1] = cv::Point(int(std::lround(c.x + 48 * gx * k)), int(std::lround(c.y + 48 * gy * k)));
            cv::circle(record.m_image, d.channelCenter[1], 8, cv::Scalar(30, 30, 30), cv::FILLED);
            d.greenRadius = float(std::hypot(d.channelCenter[1].x - c.x, d.channelCenter[1].y - c.y));
            d.rgShift = 0.002f * d.greenRadius;
            d.bgShift = -0.001f * d.greenRadius;
            d.rbShift = d.rgShift - d.bgShift;
            dots.push_back(d);
        }
    record.setDotVec(dots);
    SDotDistortion coef;
    coef.coef1 = -0.5;
    coef.coef2 = -1.0;
    coef.coef3 = -1.5;
    record.setDotDistortion(coef);

    QQuickWindow* lca = open(QUrl(QStringLiteral("qrc:/dotpatternresult/DotPattern_LCA.qml")));
    ASSERT_NE(lca, nullptr);
    lca->setProperty("resultObj", QVariant::fromValue<QObject*>(&record));
    showAndSettle(lca);
    EXPECT_EQ(child(lca, "lcaChart")->property("count").toInt(), 3);
    shot(lca, QStringLiteral("dotpattern_lca_window.png"));

    QQuickWindow* dist = open(QUrl(QStringLiteral("qrc:/dotpatternresult/DotPattern_Distortion.qml")));
    ASSERT_NE(dist, nullptr);
    dist->setProperty("resultObj", QVariant::fromValue<QObject*>(&record));
    showAndSettle(dist);
    EXPECT_EQ(child(dist, "distortionChart")->property("count").toInt(), 2);
    EXPECT_EQ(text(dist, "coefficients"), QStringLiteral("a = 0.00,b = -0.50,c = -1.00,d = -1.50"));
    shot(dist, QStringLiteral("dotpattern_distortion_window.png"));

    QQuickWindow* grid = open(QUrl(QStringLiteral("qrc:/dotpatternresult/DotPattern_GridDistortion.qml")));
    ASSERT_NE(grid, nullptr);
    grid->setProperty("resultObj", QVariant::fromValue<QObject*>(&record));
    showAndSettle(grid);
    auto* picture = child<QQuickItem>(grid, "gridPicture");
    EXPECT_EQ(picture->property("status").toInt(), 1 /* Ready */);
    EXPECT_EQ(picture->property("sourceSize").toSize(), QSize(640, 480));
    shot(grid, QStringLiteral("dotpattern_grid_window.png"));
}

TEST_F(ResultWindows, DistortionWindowsShowPicturesTextsAndLgdCurves)
{
    DistortOutput record;
    record.distortType = -2.5f;
    record.corMe = 3;
    record.corrCoefs = {{-0.0525f}, {-0.05f, 0.004f}, {0.91f, 1.02f}};
    for (int i = 1; i <= 10; ++i) {
        const float rd = 0.1f * i;
        record.lgdRes.push_back({rd, 0, 0, 0, -5.0f * rd * rd, -4.8f * rd * rd, -5.2f * rd * rd});
    }
    record.dtx = 48.0f;
    record.dty = 47.5f;
    cv::Mat grid(480, 640, CV_8UC3, cv::Scalar(235, 235, 235));
    for (int x = 20; x < 640; x += 48)
        cv::line(grid, cv::Point(x, 0), cv::Point(x, 479), cv::Scalar(20, 20, 20), 2);
    for (int y = 20; y < 480; y += 48)
        cv::line(grid, cv::Point(0, y), cv::Point(639, y), cv::Scalar(20, 20, 20), 2);
    IplImage header = cvIplImage(grid);
    record.correctedImg = cvCloneImage(&header);
    cv::circle(grid, cv::Point(320, 240), 6, cv::Scalar(0, 0, 255), 2);
    header = cvIplImage(grid);
    record.traArrwImg = cvCloneImage(&header);

    QQuickWindow* type = open(QUrl(QStringLiteral("qrc:/distortresult/DistortResultType.qml")));
    QQuickWindow* keys = open(QUrl(QStringLiteral("qrc:/distortresult/DistortKeyPoints.qml")));
    QQuickWindow* lgd = open(QUrl(QStringLiteral("qrc:/distortresult/LensGeoDist.qml")));
    ASSERT_TRUE(type && keys && lgd);
    showAndSettle(type);
    showAndSettle(keys);
    showAndSettle(lgd);
    QObject* distort = s_engine->rootContext()->contextProperty(QStringLiteral("Distort")).value<QObject*>();
    ASSERT_NE(distort, nullptr);
    QMetaObject::invokeMethod(distort, "setResult", Q_ARG(QObject*, &record));
    QTest::qWait(300);
    EXPECT_TRUE(text(type, "typeText").startsWith(QStringLiteral("SMIA TV Distortion = -2.500000%")));
    EXPECT_TRUE(text(type, "typeText").contains(QStringLiteral("Barrel")));
    EXPECT_TRUE(text(keys, "spacingText").contains(QStringLiteral("48.000000")));
    EXPECT_EQ(child(lgd, "lgdChart")->property("count").toInt(), 3);
    EXPECT_EQ(text(lgd, "lgdValue_0"), QStringLiteral("LGD(cor.) = -5.0"));
    auto* picture = child<QQuickItem>(type, "zoomPicture");
    EXPECT_EQ(picture->property("status").toInt(), 1 /* Ready */);
    shot(type, QStringLiteral("distortion_type_window.png"));
    shot(keys, QStringLiteral("distortion_keypoints_window.png"));
    shot(lgd, QStringLiteral("distortion_lgd_window.png"));
}

// A chart that covered the middle of the picture only: the rows of the table
// beyond the measured radius are not computed, the curves stop there and the
// corner figures read "-".
TEST_F(ResultWindows, DistortionLgdWindowShowsRowsNotComputedAsDashes)
{
    DistortOutput record;
    record.distortType = -1.5f;
    record.corMe = 3;
    record.corrCoefs = {{-0.0525f}, {-0.05f, 0.004f}, {0.91f, 1.02f}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 1; i <= 10; ++i) {
        const float rd = 0.1f * i;
        if (i <= 6)
            record.lgdRes.push_back({rd, 0, 0, 0, -5.0f * rd * rd, -4.8f * rd * rd, -5.2f * rd * rd});
        else
            record.lgdRes.push_back({rd, nan, nan, nan, nan, nan, nan});
    }
    QQuickWindow* lgd = open(QUrl(QStringLiteral("qrc:/distortresult/LensGeoDist.qml")));
    ASSERT_NE(lgd, nullptr);
    showAndSettle(lgd);
    QObject* distort = s_engine->rootContext()->contextProperty(QStringLiteral("Distort")).value<QObject*>();
    ASSERT_NE(distort, nullptr);
    QMetaObject::invokeMethod(distort, "setResult", Q_ARG(QObject*, &record));
    QTest::qWait(300);
    EXPECT_EQ(child(lgd, "lgdChart")->property("count").toInt(), 3);
    EXPECT_EQ(text(lgd, "lgdValue_0"), QStringLiteral("LGD(cor.) = -"));
    shot(lgd, QStringLiteral("distortion_lgd_partial_window.png"));
}

namespace {

// A grey-step record of six patches with gamma GAMMA.
void fillGreySteps(DynamicRangeOutput& d, float gamma)
{
    d.m_method = 3;
    const int n = 6;
    d.zonePixel = cv::Mat::zeros(n, 4, CV_32FC1);
    d.zoneDensity = cv::Mat::zeros(n, 5, CV_32FC1);
    d.zoneSNR = cv::Mat::zeros(n, 8, CV_32FC1);
    for (int r = 0; r < n; ++r) {
        const float density = 0.2f * (r + 1);
        d.zonePixel.at<float>(r, 2) = -density;
        d.zonePixel.at<float>(r, 3) = -gamma * density;
        d.zoneDensity.at<float>(r, 0) = density;
        for (int k = 4; k < 8; ++k)
            d.zoneSNR.at<float>(r, k) = 40.0f - 10.0f * density - k;
    }
    d.gamma = gamma;
}

} // namespace

namespace {

// A 24-patch record: the built-in reference colours, measured with a red cast.
std::unique_ptr<Color24Output> castRecord()
{
    auto rec = std::make_unique<Color24Output>();   // 4 x 6 at start-up
    for (int k = 0; k < 24; ++k) {
        rec->sbgr[k / 6][k % 6] = g_colorCheckerRef[0][k];
        CvScalar m = g_colorCheckerRef[0][k];
        m.val[2] = std::min(255.0, m.val[2] + 18);
        rec->dbgr[k / 6][k % 6] = m;
    }
    rec->saturation = 103.5f;
    rec->lErr = 2.5f;
    rec->vCIE76 = {cvScalar(6.1, 12.0, 5.2, 9.9)};
    rec->vWhiteBalance = {cvScalar(0, 8.2, 1.0, 1)};
    for (int j = 0; j < 6; ++j)
        rec->vWhiteBalance.push_back(cvScalar(0, 7.0 + j, 0.5, 1));
    return rec;
}

QObject* context(QQmlApplicationEngine* engine, const char* name)
{
    return engine->rootContext()->contextProperty(QString::fromLatin1(name)).value<QObject*>();
}

} // namespace

TEST_F(ResultWindows, EsfrWindowsShowWedgesEdgesAndGreySteps)
{
    // The chart picture the eSFR page would have located, 1000 x 800.
    cv::Mat chart(800, 1000, CV_8UC3, cv::Scalar(180, 180, 180));
    cv::rectangle(chart, cv::Rect(300, 200, 400, 400), cv::Scalar(40, 40, 40), cv::FILLED);
    sharedImgProvider(QStringLiteral("EsfrImg"))->setImage(
        QImage(chart.data, chart.cols, chart.rows, int(chart.step), QImage::Format_BGR888).copy());

    EsfrResult record;
    TvLineResult wedge;
    wedge.m_method = 0;
    wedge.nReserve1 = 100;
    wedge.nReserve2 = 100;
    wedge.nReserve3 = 60;
    wedge.nReserve4 = 200;
    wedge.setResult(QStringLiteral("812.5"));
    MtfResult edge;
    edge.m_method = 1;
    edge.mtf30 = {0.2f, 0.2f, 0.2f, 0.21f};
    edge.mtf50 = {0.15f, 0.15f, 0.15f, 0.16f};
    edge.m_image = cv::Mat(800, 4, CV_8UC3);
    edge.roi = cv::Rect(680, 350, 40, 60);
    DynamicRangeOutput steps;
    fillGreySteps(steps, 0.45f);
    // Colour differences of every formula, wide figures among them.
    const std::unique_ptr<Color24Output> colour = castRecord();
    colour->vCIE76 = {cvScalar(16.1, 112.0, 15.2, 109.9)};
    colour->vCIE94 = {cvScalar(8.24, 31.5, 7.75, 30.25)};
    colour->vCIEDE2000 = {cvScalar(7.5, 29.0, 6.5, 28.0)};
    colour->vCMC = {cvScalar(11.5, 140.5, 10.5, 138.5)};
    record.subResults = {&wedge, &edge, &steps, colour.get()};
    const BorrowedSubRecords<EsfrResult> keep{record};
    SFRSetting setting;
    setting.setProperty("unit", 3);

    QQuickWindow* tv = open(QUrl(QStringLiteral("qrc:/esfrResult/EsfrTvlineResult.qml")));
    QQuickWindow* sfr = open(QUrl(QStringLiteral("qrc:/esfrResult/EsfrSfrResult.qml")));
    QQuickWindow* grey = open(QUrl(QStringLiteral("qrc:/esfrResult/EsfrGrayStepResult.qml")));
    QQuickWindow* colourWin = open(QUrl(QStringLiteral("qrc:/esfrResult/EsfrReColorResult.qml")));
    ASSERT_TRUE(tv && sfr && grey && colourWin);
    for (QQuickWindow* w : {tv, sfr, grey, colourWin}) {
        w->setProperty("setting", QVariant::fromValue<QObject*>(&setting));
        showAndSettle(w);
    }
    for (const char* name : {"esfrGrayStep", "esfrSfr", "esfrTvline", "esfrReColor"}) {
        QObject* deal = s_engine->rootContext()->contextProperty(QLatin1String(name)).value<QObject*>();
        ASSERT_NE(deal, nullptr) << name;
        deal->setProperty("setting", QVariant::fromValue<QObject*>(&setting));
        deal->setProperty("result", QVariant::fromValue<QObject*>(&record));
    }
    QTest::qWait(400);
    EXPECT_EQ(child(tv, "wedges")->property("count").toInt(), 1);
    EXPECT_EQ(child(sfr, "edges")->property("count").toInt(), 1);
    EXPECT_EQ(child(grey, "chart0")->property("count").toInt(), 2);   // OECF and its gamma curve
    EXPECT_EQ(child(grey, "chart1")->property("count").toInt(), 4);
    EXPECT_EQ(text(grey, "gammaShow"), QStringLiteral("Gamma: 0.45"));
    // The colour window: sixteen difference texts, four to a row, none
    // running into its right neighbour, all inside the window.
    auto* errors = child<QQuickItem>(colourWin, "errorList");
    ASSERT_NE(errors, nullptr);
    QList<QQuickItem*> lines;
    for (QQuickItem* c : errors->childItems())
        if (c->objectName() == QLatin1String("errorText"))
            lines << c;
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[4]->property("text").toString(), QStringLiteral("△E94(mean)=8.2"));
    EXPECT_EQ(lines[13]->property("text").toString(), QStringLiteral("△Ecmc(max)=140.5"));
    for (int k = 0; k < 16; ++k) {
        const QRectF r = lines[k]->mapRectToScene(QRectF(0, 0, lines[k]->implicitWidth(), lines[k]->height()));
        EXPECT_LE(r.right(), colourWin->width()) << lines[k]->property("text").toString().toStdString();
        if (k % 4 == 3)
            continue;
        const QRectF next = lines[k + 1]->mapRectToScene(QRectF(0, 0, 1, 1));
        EXPECT_DOUBLE_EQ(next.top(), r.top());
        EXPECT_LT(r.right(), next.left()) << lines[k]->property("text").toString().toStdString() << " runs into "
                                          << lines[k + 1]->property("text").toString().toStdString();
    }
    shot(tv, QStringLiteral("esfr_tvline_window.png"));
    shot(sfr, QStringLiteral("esfr_sfr_window.png"));
    shot(grey, QStringLiteral("esfr_greystep_window.png"));
    shot(colourWin, QStringLiteral("esfr_colour_window.png"));
}

TEST_F(ResultWindows, SfrplusWindowsShowEdgesSummaryGreyStepsAndUniformity)
{
    cv::Mat chart(600, 800, CV_8UC3, cv::Scalar(200, 200, 200));
    cv::rectangle(chart, cv::Rect(250, 150, 300, 300), cv::Scalar(50, 50, 50), cv::FILLED);
    SFRplusOutput record;
    record.srcImg = &chart;
    record.err3rd = -0.031f;
    record.smiaTvDistortion = -1.25f;
    record.fieldView = {70.5f, 60.25f, 45.0f};
    std::vector<std::unique_ptr<MtfResult>> edges;
    for (int i = 0; i < 2; ++i) {
        auto e = std::make_unique<MtfResult>();
        e->m_method = 1;
        e->m_image = cv::Mat(600, 4, CV_8UC3);
        e->roi = cv::Rect(530, 200 + 150 * i, 40, 60);
        e->mtf30 = {0.2f, 0.2f, 0.2f, 0.2f};
        e->mtf50 = {0.15f, 0.15f, 0.15f, 0.15f + 0.01f * i};
        e->nqmtf = {0.05f, 0.05f, 0.05f, 0.05f};
        for (int c = 0; c < 4; ++c) {
            QVector<float> esf, mtf;
            for (int k = 0; k < 64; ++k) {
                esf.append(50.0f + 150.0f / (1.0f + std::exp(-(k - 32) / 3.0f)) + c);
                mtf.append(std::exp(-k / 20.0f));
            }
            e->esfCurve.append(esf);
            e->mtfCurve.append(mtf);
        }
        for (int k = 0; k < 64; ++k) {
            e->esfAxis.append(0.25f * k);
            e->freq.append(k / 64.0f);
        }
        record.subResults.push_back(e.get());
        edges.push_back(std::move(e));
    }
    DynamicRangeOutput steps;
    fillGreySteps(steps, 0.5f);
    record.subResults.push_back(&steps);
    const BorrowedSubRecords<SFRplusOutput> keep{record};
    for (int r = 0; r < 5; ++r) {
        record.uniformAvg.emplace_back();
        record.vReserve.emplace_back();
        for (int c = 0; c < 7; ++c) {
            const double fall = 1.0 - 0.02 * ((c - 3) * (c - 3) + (r - 2) * (r - 2));
            record.uniformAvg.back().push_back(cv::Scalar(fall, fall - 0.02, fall - 0.04, fall - 0.01));
            record.vReserve.back().push_back(cv::Rect(40 + 110 * c, 30 + 120 * r, 30, 30));
        }
    }

    QQuickWindow* sfr = open(QUrl(QStringLiteral("qrc:/sfrplusresult/SFRplus_sfrShow.qml")));
    QQuickWindow* summary = open(QUrl(QStringLiteral("qrc:/sfrplusresult/SFRplus_summary.qml")));
    QQuickWindow* grey = open(QUrl(QStringLiteral("qrc:/sfrplusresult/SFRplus_DynamicRange.qml")));
    QQuickWindow* uniform = open(QUrl(QStringLiteral("qrc:/sfrplusresult/SFRplus_Uniform.qml")));
    ASSERT_TRUE(sfr && summary && grey && uniform);
    for (QQuickWindow* w : {sfr, summary, grey, uniform}) {
        w->setProperty("setting", QVariant::fromValue<QObject*>(s_setting));
        showAndSettle(w);
        w->setProperty("resultObj", QVariant::fromValue<QObject*>(&record));
    }
    QTest::qWait(400);
    EXPECT_EQ(child(sfr, "patchChooser")->property("count").toInt(), 2);
    EXPECT_EQ(child(sfr, "chart1")->property("count").toInt(), 4);
    QMetaObject::invokeMethod(child(sfr, "patchChooser"), "incrementCurrentIndex");
    QTest::qWait(100);
    EXPECT_GT(child<QQuickItem>(sfr, "roiMark")->width(), 5.0);
    EXPECT_EQ(child(summary, "edges")->property("count").toInt(), 2);
    EXPECT_TRUE(text(summary, "summaryInfo").startsWith(QStringLiteral("800 * 600 pxls(W * H);")));
    EXPECT_TRUE(text(summary, "summaryInfo").contains(QStringLiteral("(Barrel)")));
    EXPECT_EQ(text(grey, "gammaLabel"), QStringLiteral("gamma:0.50"));
    EXPECT_EQ(child(uniform, "rowCharts")->findChild<QObject*>(QStringLiteral("chart2"))->property("count").toInt(), 4);
    shot(sfr, QStringLiteral("sfrplus_sfr_window.png"));
    shot(summary, QStringLiteral("sfrplus_summary_window.png"));
    shot(grey, QStringLiteral("sfrplus_dynamicrange_window.png"));
    shot(uniform, QStringLiteral("sfrplus_uniform_window.png"));
}

TEST_F(ResultWindows, ManualColourWindowsShowTheToneCurveAndTheWhiteBalanceText)
{
    auto rec = castRecord();
    QQuickWindow* gamma = open(QUrl(QStringLiteral("qrc:/sekaresult/GammaPlotSekaManual.qml")));
    QQuickWindow* wb = open(QUrl(QStringLiteral("qrc:/sekaresult/WhiteBalanceSekaManual.qml")));
    ASSERT_NE(gamma, nullptr);
    ASSERT_NE(wb, nullptr);
    showAndSettle(gamma);
    showAndSettle(wb);
    QMetaObject::invokeMethod(context(s_engine, "GammaPlot"), "setResult", Q_ARG(QObject*, rec.get()));
    QMetaObject::invokeMethod(context(s_engine, "Seka"), "setResult", Q_ARG(QObject*, rec.get()));
    QTest::qWait(400);
    EXPECT_EQ(child(gamma, "gammaplot")->property("sourceSize").toSize(), QSize(452, 518));
    EXPECT_TRUE(text(wb, "wbText").startsWith(QStringLiteral("白平衡测试结果:\n\n综合测试偏红,色差: 8.2; 白平衡正常")));
    EXPECT_TRUE(text(wb, "wbText").contains(QStringLiteral("24号偏红,色差: 12")));
    const auto redraw = [&] {
        QMetaObject::invokeMethod(context(s_engine, "GammaPlot"), "setResult", Q_ARG(QObject*, rec.get()));
        QMetaObject::invokeMethod(context(s_engine, "Seka"), "setResult", Q_ARG(QObject*, rec.get()));
    };
    shot(gamma, QStringLiteral("colour_gamma_window.png"), redraw);
    shot(wb, QStringLiteral("colour_whitebalance_window.png"), redraw);
}

TEST_F(ResultWindows, AutomaticColourWindowAnalysesARenderedChartPhotograph)
{
    InputStdColor::freeTables();
    InputStdColor::m_rows = InputStdColor::m_cols = 0;
    InputStdColor::setGlobalInitialColor(0);
    colorfixture::ChartSpec spec;
    spec.image = cv::Size(1000, 700);
    spec.centre = cv::Point2f(520, 380);
    spec.patch = 90;
    spec.gap = 18;
    spec.blurSigma = 1.0;
    spec.noiseSigma = 2.0;
    std::vector<cv::Scalar> colours;
    for (int k = 0; k < 24; ++k) {
        const CvScalar& c = g_colorCheckerRef[0][k];
        colours.emplace_back(std::min(255.0, c.val[0] * 0.92), c.val[1], std::min(255.0, c.val[2] * 1.05));
    }
    const colorfixture::Chart ch = colorfixture::renderChart(colours, 4, 6, spec);
    const QString photo = s_dir->filePath(QStringLiteral("colour_chart_auto.png"));
    QImage q(ch.image.data, ch.image.cols, ch.image.rows, int(ch.image.step), QImage::Format_BGR888);
    ASSERT_TRUE(q.save(photo));
    context(s_engine, "SrcRoiOffer")->setProperty("ImgPath", photo);

    QQuickWindow* w = open(QUrl(QStringLiteral("qrc:/sekaresult/ColorRestoreSeka.qml")));
    ASSERT_NE(w, nullptr);
    QMetaObject::invokeMethod(w, "disp");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    QMetaObject::invokeMethod(w, "startAnalysis");
    QTest::qWait(600);
    EXPECT_TRUE(text(w, "colordifinfo").contains(QStringLiteral("总色彩还原误差  ∆E* = ")));
    EXPECT_FALSE(text(w, "colordifinfo").endsWith(QStringLiteral("= -")));
    EXPECT_TRUE(text(w, "whitebalanceinfo").contains(QStringLiteral("综合测试")));
    EXPECT_EQ(child(w, "imageviewer")->property("status").toInt(), 1 /* Ready */);
    EXPECT_EQ(child(w, "imageviewer")->property("sourceSize").toSize(), QSize(620, 316));
    EXPECT_EQ(child(w, "gammaplot")->property("sourceSize").toSize(), QSize(452, 518));
    shot(w, QStringLiteral("colour_automatic_window.png"));
    // The operator's reference set survives the run.
    EXPECT_NE(InputStdColor::colorstd, nullptr);
    InputStdColor::freeTables();
}

TEST_F(ResultWindows, ColourDifferenceWindowZoomsAboutTheClickedPoint)
{
    auto rec = castRecord();
    QQuickWindow* w = open(QUrl(QStringLiteral("qrc:/sekaresult/ColorPieChart.qml")));
    ASSERT_NE(w, nullptr);
    showAndSettle(w);
    QObject* pie = context(s_engine, "ColorPieChartClass");
    QMetaObject::invokeMethod(pie, "setResult", Q_ARG(QObject*, rec.get()), Q_ARG(int, 4));
    QMetaObject::invokeMethod(pie, "setCustomPara", Q_ARG(bool, true), Q_ARG(int, 4), Q_ARG(int, 6));
    QTest::qWait(300);
    auto* diagram = child<QQuickItem>(w, "diagram");
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->property("sourceSize").toSize(), QSize(490, 560));
    EXPECT_TRUE(text(w, "statText").contains(QStringLiteral("Mean camera chroma (saturation) = 103.50 %")));
    // One label per tick, level with it.
    EXPECT_GE(child<QQuickItem>(w, "horLabels")->childItems().size(), 5);
    EXPECT_GE(child<QQuickItem>(w, "vertLabels")->childItems().size(), 5);
    shot(w, QStringLiteral("colour_difference_window.png"));

    // The first click prepares zoom 4, the second zooms there and prepares 7.
    click(diagram);
    QTest::qWait(100);
    EXPECT_DOUBLE_EQ(w->property("scaleval").toDouble(), 4.0);
    click(diagram);
    QTest::qWait(300);
    EXPECT_DOUBLE_EQ(w->property("scaleval").toDouble(), 7.0);
    EXPECT_EQ(text(w, "statText"), QString());
    EXPECT_TRUE(child<QQuickItem>(w, "reduceButton")->isVisible());
    EXPECT_EQ(w->property("busyFlag").toInt(), 0);
    shot(w, QStringLiteral("colour_difference_window_zoom4.png"));
}


TEST_F(ResultWindows, DynamicRangeWindowsShowOecfFiguresQualitiesAndSensitivities)
{
    auto rec = tonefixture::drRecord(12);
    DRMoreSetting setting;
    setting.densities = QVector<float>(12, 0.5f);
    QQuickWindow* oecf = open(QUrl(QStringLiteral("qrc:/drResult/OecfResult.qml")));
    ASSERT_NE(oecf, nullptr);
    oecf->setProperty("resultObj", QVariant::fromValue<QObject*>(rec.get()));
    showAndSettle(oecf);
    EXPECT_EQ(child(oecf, "oecfChart")->property("count").toInt(), 3);   // line, points, gamma curve
    EXPECT_EQ(child(oecf, "snrChart")->property("count").toInt(), 2);
    EXPECT_EQ(text(oecf, "gammaValue"), QStringLiteral("0.45"));
    shot(oecf, QStringLiteral("dr_oecf_window.png"));

    QQuickWindow* dr = open(QUrl(QStringLiteral("qrc:/drResult/DrFigure2.qml")));
    ASSERT_NE(dr, nullptr);
    dr->setProperty("setting", QVariant::fromValue<QObject*>(&setting));
    dr->setProperty("resultObj", QVariant::fromValue<QObject*>(rec.get()));
    showAndSettle(dr);
    EXPECT_EQ(child(dr, "densityChart")->property("count").toInt(), 4);
    EXPECT_EQ(child(dr, "noiseChart")->property("count").toInt(), 1);
    EXPECT_EQ(child(dr, "pixelSnrChart")->property("count").toInt(), 4);
    // The window opens in decibels, and its column says so.
    EXPECT_EQ(text(dr, "valueTitle"), QStringLiteral("SNR(db)"));
    EXPECT_EQ(text(dr, "quality_0"), QStringLiteral("42.00"));
    EXPECT_EQ(text(dr, "quality_2"), QStringLiteral(">=34.0"));
    EXPECT_EQ(text(dr, "quality_3"), QStringLiteral("-"));
    EXPECT_TRUE(child<QQuickItem>(dr, "sensity")->isVisible());
    EXPECT_EQ(text(dr, "ssatField"), QStringLiteral("80.00"));
    shot(dr, QStringLiteral("dr_figures_window.png"));
    // f-stops on the chooser.
    child(dr, "unitBox")->setProperty("currentIndex", 0);
    QTest::qWait(100);
    EXPECT_EQ(text(dr, "quality_0"), QStringLiteral("6.98"));
    EXPECT_EQ(text(dr, "valueTitle"), QStringLiteral("fstops (EV)"));

    // A record whose figures were not computed (12 steps too dark for the
    // f-stop noise, no light values, no tone line): "-" everywhere, never a
    // number, and the next record keeps the chosen unit.
    auto none = tonefixture::drRecord(12);
    none->drQuality = {-1.0f, -1.0f, -1.0f, -1.0f};
    none->sensitivitySat = -1.0f;
    none->sensitivitySos = -1.0f;
    none->gamma = -1.0f;
    none->gammaOffset = 0.0f;
    dr->setProperty("resultObj", QVariant::fromValue<QObject*>(none.get()));
    QTest::qWait(100);
    EXPECT_EQ(text(dr, "valueTitle"), QStringLiteral("fstops (EV)"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(text(dr, (QByteArray("quality_") + QByteArray::number(i)).constData()), QStringLiteral("-")) << i;
    EXPECT_EQ(text(dr, "ssatField"), QStringLiteral("-"));
    EXPECT_EQ(text(dr, "ssosField"), QStringLiteral("-"));
    shot(dr, QStringLiteral("dr_figures_not_computed.png"));
    oecf->setProperty("resultObj", QVariant::fromValue<QObject*>(none.get()));
    QTest::qWait(100);
    EXPECT_EQ(text(oecf, "gammaValue"), QStringLiteral("-"));
    EXPECT_EQ(child(oecf, "oecfChart")->property("count").toInt(), 2);   // no curve of a gamma not fitted
}

TEST_F(ResultWindows, GreyChartWindowsShowChartsTextAndTheGreyRowPictures)
{
    GrayChartOutput g;
    g.m_method = 5;
    g.rows = 1;
    const int n = 12;
    g.DensityPixLev = cv::Mat(n, 13, CV_32FC1, cv::Scalar(0));
    g.Slope = cv::Mat(n - 1, 5, CV_32FC1, cv::Scalar(0));
    g.SnSNR = cv::Mat(n, 8, CV_32FC1, cv::Scalar(0));
    for (int i = 0; i < n; ++i) {
        const float D = 0.1f + 0.2f * i;
        g.DensityPixLev.at<float>(i, 0) = D;
        for (int k = 1; k < 5; ++k) {
            g.DensityPixLev.at<float>(i, k) = 0.45f * D + 0.02f * k;
            g.SnSNR.at<float>(i, 3 + k) = 40.0f - 8.0f * D + k;
        }
        if (i + 1 < n) {
            g.Slope.at<float>(i, 0) = D;
            for (int k = 1; k < 5; ++k)
                g.Slope.at<float>(i, k) = 0.45f + 0.01f * k;
        }
    }
    g.gamma = 0.45f;
    g.sos = 100;
    g.sat = 80;
    g.dynamicRange[3] = 8.2;
    SrcRoiOffer::m_method = 3;
    QQuickWindow* w = open(QUrl(QStringLiteral("qrc:/graychartresult/GrychrtDrOthers.qml")));
    ASSERT_NE(w, nullptr);
    showAndSettle(w);
    QMetaObject::invokeMethod(context(s_engine, "GrychrtRes"), "setResult", Q_ARG(QObject*, &g));
    QTest::qWait(300);
    EXPECT_EQ(child(w, "greyDensityChart")->property("count").toInt(), 8);
    EXPECT_EQ(child(w, "greySnrChart")->property("count").toInt(), 8);
    EXPECT_TRUE(text(w, "greyInfo").startsWith(QStringLiteral("Gamma=0.450=1/2.22")));
    shot(w, QStringLiteral("grey_chart_window.png"));
    // The noise entry of the grey windows loads and opens without a window.
    QQmlComponent noise(s_engine, QUrl(QStringLiteral("qrc:/graychartresult/GrychrtNoise.qml")));
    std::unique_ptr<QObject> noiseItem(noise.create());
    ASSERT_NE(noiseItem, nullptr) << noise.errorString().toStdString();
    EXPECT_TRUE(QMetaObject::invokeMethod(noiseItem.get(), "open"));

    // The grey row of a colour chart: the two fit pictures.
    tonefixture::placeCaptureChart(1.0);
    GrayChartOutput row;
    row.gamma = 0.45f;
    row.exposeError = 0.25f;
    row.density = {0.05f, 0.23f, 0.44f, 0.70f, 1.05f, 1.50f};
    row.DensityPixLev = cv::Mat(6, 13, CV_32FC1, cv::Scalar(0));
    for (int i = 0; i < 6; ++i) {
        const float D = row.density[size_t(i)];
        row.DensityPixLev.at<float>(i, 1) = 0.45f * D + 0.02f;
        row.fitCurve.emplace_back(-0.45f * D - 0.02f, -0.44f * D - 0.03f, std::pow(10.0f, -0.45f * D));
    }
    SrcRoiOffer::m_method = 5;
    QQuickWindow* fit = open(QUrl(QStringLiteral("qrc:/graychartresult/GrayResLayout22.qml")));
    ASSERT_NE(fit, nullptr);
    showAndSettle(fit);
    QMetaObject::invokeMethod(context(s_engine, "GrychrtRes"), "setResult", Q_ARG(QObject*, &row));
    QTest::qWait(300);
    EXPECT_EQ(child(fit, "fitImage1")->property("sourceSize").toSize(), QSize(440, 271));
    EXPECT_EQ(child(fit, "fitImage2")->property("sourceSize").toSize(), QSize(312, 242));
    shot(fit, QStringLiteral("grey_row_fit_window.png"));
    SrcRoiOffer::m_method = 3;

    // The look image of the same chart, measured a little green.
    auto rec = castRecord();
    for (int j = 0; j < 6; ++j)
        rec->dbgr[3][j].val[1] = std::min(255.0, rec->dbgr[3][j].val[1] + 8);
    rec->vCIE76.assign(25, cvScalar(0, 2.5, 0, 0));
    QQuickWindow* look = open(QUrl(QStringLiteral("qrc:/sekaresult/WhiteBalanceLkIm.qml")));
    ASSERT_NE(look, nullptr);
    showAndSettle(look);
    QMetaObject::invokeMethod(context(s_engine, "WhiteBalLkIm"), "setResult", Q_ARG(QObject*, rec.get()));
    QTest::qWait(400);
    EXPECT_EQ(child(look, "lookImage1")->property("sourceSize").toSize(), QSize(820, 600));
    EXPECT_GT(child(look, "lookImage2")->property("sourceSize").toSize().width(), 100);
    EXPECT_TRUE(text(look, "lookLine2").contains(QStringLiteral("Exposure error = ")));
    EXPECT_EQ(text(look, "lookLine3").count(QLatin1Char('[')), 6);
    EXPECT_EQ(rec->vReserve2.size(), 6u);
    shot(look, QStringLiteral("white_balance_look_window.png"));
}

namespace {

// Drops the file-access override of a privileged user on this thread while
// it lives, so that folder permissions hold as for any operator.
class NoAccessOverride
{
public:
    NoAccessOverride()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_dropped = syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~NoAccessOverride()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

using picturecompare::onScreen;
using picturecompare::sameShare;

} // namespace

// The save of a page with result windows, as the operator makes it: the CSV
// file and the window pictures are one set. "Save result finished!" comes
// after every file, the picture looks as the window does; a full disk names
// the picture that failed and why and keeps the earlier set; a window closed
// before the save is left out with a line, without a wait.
TEST_F(ResultWindows, PageSaveWritesFilesAndPicturesAsOneSet)
{
    const QByteArray qml = R"(
import QtQuick 2.12
import "qrc:/resultModel"
MyResultSaveModel {
    property var result: null
    onReSvSignal: ResultInterface.saveResultSet(folderSet, fileNmSet, clAfterSv,
                                                result ? [[result.chit, fileNmSet + "_0.bmp"]] : [])
}
)";
    QQuickWindow* save = open(QUrl(QStringLiteral("qrc:/pageSave.qml")), qml);
    ASSERT_NE(save, nullptr);
    QQuickWindow* look = open(QUrl(QStringLiteral("qrc:/sekaresult/WhiteBalanceLkIm.qml")));
    ASSERT_NE(look, nullptr);
    showAndSettle(look);
    save->setProperty("result", QVariant::fromValue<QObject*>(look));
    QObject* ri = s_engine->rootContext()->contextProperty(QStringLiteral("ResultInterface")).value<QObject*>();
    QMetaObject::invokeMethod(ri, "setResult", Q_ARG(QObject*, s_record));
    const QString folder = s_dir->filePath(QStringLiteral("set/Results/"));
    save->setProperty("folder", folder);
    save->setProperty("prefix", QStringLiteral("wb"));
    const QString csv = folder + QStringLiteral("wb_summary.csv");
    const QString bmp = folder + QStringLiteral("wb_0.bmp");
    auto* finished = save->property("messageDialog").value<QQuickWindow*>();
    ASSERT_NE(finished, nullptr);

    showAndSettle(save);
    click(child<QQuickItem>(save, "yesButton"));
    QTest::qWait(200);
    EXPECT_TRUE(finished->isVisible());
    EXPECT_EQ(finished->property("msg").toString(), QStringLiteral("Save result finished!"));
    EXPECT_TRUE(rec.messages.isEmpty());
    ASSERT_TRUE(QFile::exists(csv));
    ASSERT_TRUE(QFile::exists(bmp));
    // The saved picture is the window as it shows: black texts on its light
    // background, not on black.
    auto* chit = look->property("chit").value<QQuickItem*>();
    ASSERT_NE(chit, nullptr);
    finished->hide();
    save->hide();
    const QImage saved(bmp);
    const QImage shown = onScreen(look, chit);
    if (!shown.isNull()) {   // (the offscreen platform grabs no whole windows)
        EXPECT_EQ(saved.size(), shown.size());
        EXPECT_GT(sameShare(saved, shown), 0.99);
    }
    EXPECT_EQ(QColor(saved.pixel(saved.width() - 2, saved.height() - 2)), look->color());
    showAndSettle(save);
    const QByteArray oldCsv = tarvotest::fileBytes(csv);
    const QByteArray oldBmp = tarvotest::fileBytes(bmp);

    // The disk fills up: the CSV file fits, the picture does not.
    {
        struct rlimit was {};
        getrlimit(RLIMIT_FSIZE, &was);
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = was;
        small.rlim_cur = qMax<rlim_t>(QFileInfo(csv).size() * 2, 16384);
        ASSERT_LT(small.rlim_cur, rlim_t(oldBmp.size()));
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        click(child<QQuickItem>(save, "yesButton"));
        setrlimit(RLIMIT_FSIZE, &was);
        signal(SIGXFSZ, oldHandler);
    }
    QTest::qWait(200);
    EXPECT_FALSE(finished->isVisible());
    ASSERT_EQ(rec.messages.size(), 1);
    const QString text = rec.messages[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("wb_0.bmp"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("File too large"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Unknown error")));
    EXPECT_EQ(tarvotest::fileBytes(csv), oldCsv);
    EXPECT_EQ(tarvotest::fileBytes(bmp), oldBmp);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({ResultFileSet::listName(), QStringLiteral("wb_0.bmp"), QStringLiteral("wb_summary.csv")}));
    EXPECT_TRUE(save->isVisible());

    // The result window is closed before the save: at once, the CSV file is
    // saved and the message says which picture was left out and why.
    rec.messages.clear();
    QFile::remove(bmp);
    QMetaObject::invokeMethod(look, "close");
    QTest::qWait(100);
    QElapsedTimer t;
    t.start();
    click(child<QQuickItem>(save, "yesButton"));
    EXPECT_LT(t.elapsed(), 2000);
    QTest::qWait(200);
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_TRUE(finished->isVisible());
    const QString msg = finished->property("msg").toString();
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Save result finished!"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("wb_0.bmp"))) << msg.toStdString();
    EXPECT_TRUE(QFile::exists(csv));
    EXPECT_FALSE(QFile::exists(bmp));
    finished->hide();
    save->hide();
}

// A photograph in a read-only folder: the save window keeps its path, the
// operator is told once which folder cannot be written and why, and may
// choose another folder; nothing is written into the read-only one.
TEST_F(ResultWindows, ReadOnlyPhotoFolderOffersAnotherFolder)
{
    const QString photos = s_dir->filePath(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(photos));
    const QString other = s_dir->filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(other));
    QFile::setPermissions(photos, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    const QByteArray qml = R"(
import QtQuick 2.12
import "qrc:/resultModel"
MyResultSaveModel {
    onReSvSignal: ResultInterface.saveResult(folderSet + fileNmSet, clAfterSv)
}
)";
    QQuickWindow* save = open(QUrl(QStringLiteral("qrc:/readOnlySave.qml")), qml);
    ASSERT_NE(save, nullptr);
    QObject* ri = s_engine->rootContext()->contextProperty(QStringLiteral("ResultInterface")).value<QObject*>();
    QMetaObject::invokeMethod(ri, "setResult", Q_ARG(QObject*, s_record));
    const QString proposed = photos + QStringLiteral("/Results/");
    save->setProperty("folder", proposed);
    save->setProperty("prefix", QStringLiteral("edge_01"));
    showAndSettle(save);
    auto* finished = save->property("messageDialog").value<QQuickWindow*>();
    {
        NoAccessOverride asAnyOperator;
        // Declined: the path stays, one message names the folder and why.
        rec.answer = false;
        click(child<QQuickItem>(save, "yesButton"));
        QTest::qWait(100);
        EXPECT_EQ(save->property("folder").toString(), proposed);
        ASSERT_EQ(rec.messages.size(), 1);
        EXPECT_EQ(rec.messages[0].kind, Notifier::Question);
        EXPECT_TRUE(rec.messages[0].text.contains(photos + QStringLiteral("/Results"))) << rec.messages[0].text.toStdString();
        EXPECT_TRUE(rec.messages[0].text.contains(QStringLiteral("Permission denied")))
            << rec.messages[0].text.toStdString();
        EXPECT_TRUE(rec.prompts.isEmpty());
        EXPECT_FALSE(finished->isVisible());
        // The read-only folder typed itself: one message, naming it and why.
        rec.messages.clear();
        save->setProperty("folder", photos);
        click(child<QQuickItem>(save, "yesButton"));
        QTest::qWait(100);
        EXPECT_EQ(save->property("folder").toString(), photos);
        ASSERT_EQ(rec.messages.size(), 1);
        EXPECT_TRUE(rec.messages[0].text.contains(photos)) << rec.messages[0].text.toStdString();
        EXPECT_TRUE(rec.messages[0].text.contains(QStringLiteral("Permission denied")))
            << rec.messages[0].text.toStdString();
        // Accepted: the chooser offers another folder, and the save goes there.
        rec.messages.clear();
        rec.answer = true;
        rec.fileAnswer = other;
        click(child<QQuickItem>(save, "yesButton"));
        QTest::qWait(100);
        EXPECT_EQ(rec.prompts.size(), 1);
        EXPECT_EQ(save->property("folder").toString(), other + QStringLiteral("/Results/"));
        click(child<QQuickItem>(save, "yesButton"));
        QTest::qWait(200);
    }
    QFile::setPermissions(photos, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(finished->isVisible());
    EXPECT_EQ(finished->property("msg").toString(), QStringLiteral("Save result finished!"));
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("/Results/edge_01_summary.csv")));
    EXPECT_TRUE(QDir(photos).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    finished->hide();
    save->hide();
}
