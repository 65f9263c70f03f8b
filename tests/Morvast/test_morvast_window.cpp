// The tester's real window: open an image, analyse it by clicking, read the
// listing. Under CTest it runs offscreen (software scene graph) and once more
// as a real window under Xvfb, where it also saves a screenshot.
#include "TesterStart.h"
#include "TestSupport.h"
#include "TextsInPlace.h"
#include "TranslationTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <algorithm>
#include <opencv2/core.hpp>

namespace {

class MorvastWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The analysis object keeps its settings file in the working folder.
        oldCwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        engine.reset(new QQmlApplicationEngine);
        // Every QML warning (a binding loop, an unassignable value) is a fault
        // of the window.
        QObject::connect(engine.get(), &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const QQmlError& e : list)
                warnings << e.toString();
        });
        ASSERT_TRUE(TesterStart::loadWindow(*engine, ts));
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_NE(window, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    void TearDown() override
    {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
        engine.reset();
        QDir::setCurrent(oldCwd);
    }

    template <typename T = QObject>
    T* child(const char* name)
    {
        T* obj = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(obj, nullptr) << name;
        return obj;
    }

    QString save(const QString& name, const cv::Mat& img)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(tarvotest::writeImage(path, img));
        return path;
    }

    // Shows a file as the dialog or a drop would and waits for its loading.
    int showFile(const QString& path)
    {
        QMetaObject::invokeMethod(window, "showFile", Q_ARG(QVariant, QVariant(QUrl::fromLocalFile(path))));
        QObject* image = child("image");
        // Image.status: 0 Null, 1 Ready, 2 Loading, 3 Error.
        for (int waited = 0; waited < 10000; waited += 20) {
            const int status = image->property("status").toInt();
            if (status == 1 || status == 3)
                return status;
            QTest::qWait(20);
        }
        return image->property("status").toInt();
    }

    void click(const char* name)
    {
        auto* item = child<QQuickItem>(name);
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    QStringList resultLines() { return child("resultText")->property("text").toString().split(QLatin1Char('\n')); }
    QString statusText() { return child("statusText")->property("text").toString(); }

    QTemporaryDir dir;
    QString oldCwd;
    TranslationTest ts;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QStringList warnings;
    QQuickWindow* window = nullptr;
};

QString pointText(int x, int y)
{
    return QStringLiteral("QPoint(%1, %2)").arg(x).arg(y);
}

TEST_F(MorvastWindow, ListingIsLimitedButCountsAreFull)
{
    EXPECT_EQ(statusText(), QStringLiteral("将您的文件拖放在这里"));
    EXPECT_EQ(window->title(), QStringLiteral("Morvast"));

    // 200 x 200 black frame: the first 125 columns are saturated (25000 dark
    // defects), three pixels further right are bright.
    cv::Mat img(200, 200, CV_8UC3, cv::Scalar(0, 0, 0));
    img.colRange(0, 125).setTo(cv::Scalar(255, 255, 255));
    img.at<cv::Vec3b>(7, 150) = cv::Vec3b(100, 100, 100);
    img.at<cv::Vec3b>(3, 199) = cv::Vec3b(61, 61, 61);
    img.at<cv::Vec3b>(0, 199) = cv::Vec3b(250, 250, 250);
    ASSERT_EQ(showFile(save("frame.png", img)), 1 /* Ready */);
    EXPECT_EQ(statusText(), QString());

    click("analyseButton");
    QTRY_VERIFY(child("resultPopup")->property("opened").toBool());
    const QStringList lines = resultLines();
    ASSERT_EQ(lines.size(), 1 + 10000 + 1 + 3);
    EXPECT_EQ(lines[0], QStringLiteral("坏点数量:25000"));
    // Row by row: 125 defects a row.
    EXPECT_EQ(lines[1], pointText(0, 0));
    EXPECT_EQ(lines[2], pointText(1, 0));
    EXPECT_EQ(lines[126], pointText(0, 1));
    EXPECT_EQ(lines[10000], pointText(124, 79));
    EXPECT_EQ(lines[10001], QStringLiteral("亮点数量:3"));
    EXPECT_EQ(lines.mid(10002), (QStringList{pointText(199, 0), pointText(199, 3), pointText(150, 7)}));

    const QString shot = qEnvironmentVariable("MORVAST_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTest::qWait(500);  // let the pop-up finish fading in
        EXPECT_TRUE(window->grabWindow().save(shot));
    }
}

TEST_F(MorvastWindow, WhiteFrameUsesItsOwnThresholdPair)
{
    // White frame: two pixels below 60 are dark defects, one below 250 bright.
    cv::Mat img(40, 30, CV_8UC3, cv::Scalar(255, 255, 255));
    img.at<cv::Vec3b>(5, 2) = cv::Vec3b(10, 10, 10);
    img.at<cv::Vec3b>(1, 20) = cv::Vec3b(0, 20, 59);
    img.at<cv::Vec3b>(9, 9) = cv::Vec3b(200, 200, 200);
    ASSERT_EQ(showFile(save("white.png", img)), 1);

    // Choose the white frame in the settings dialog; its fields then show the
    // white pair.
    QObject* dialog = child("settingsDialog");
    QMetaObject::invokeMethod(dialog, "open");
    QObject* whiteRadio = child("whiteRadio");
    whiteRadio->setProperty("checked", true);
    QMetaObject::invokeMethod(dialog, "fillThresholds", Q_ARG(QVariant, false));
    EXPECT_EQ(child("darkField")->property("text").toString(), QStringLiteral("60"));
    EXPECT_EQ(child("brightField")->property("text").toString(), QStringLiteral("250"));
    QMetaObject::invokeMethod(dialog, "confirm");

    click("analyseButton");
    EXPECT_EQ(resultLines(), (QStringList{QStringLiteral("坏点数量:2"), pointText(20, 1), pointText(2, 5),
                                          QStringLiteral("亮点数量:1"), pointText(9, 9)}));

    // The black pair is untouched: reopening with "全黑" shows 250 and 60.
    QMetaObject::invokeMethod(dialog, "fillThresholds", Q_ARG(QVariant, true));
    EXPECT_EQ(child("darkField")->property("text").toString(), QStringLiteral("250"));
    EXPECT_EQ(child("brightField")->property("text").toString(), QStringLiteral("60"));

    // An emptied field keeps its threshold instead of turning into garbage.
    whiteRadio->setProperty("checked", true);
    QMetaObject::invokeMethod(dialog, "fillThresholds", Q_ARG(QVariant, false));
    child("darkField")->setProperty("text", QString());
    child("brightField")->setProperty("text", QStringLiteral("240"));
    QMetaObject::invokeMethod(dialog, "confirm");
    click("analyseButton");
    EXPECT_EQ(resultLines(), (QStringList{QStringLiteral("坏点数量:2"), pointText(20, 1), pointText(2, 5),
                                          QStringLiteral("亮点数量:1"), pointText(9, 9)}));
    QMetaObject::invokeMethod(dialog, "fillThresholds", Q_ARG(QVariant, false));
    EXPECT_EQ(child("darkField")->property("text").toString(), QStringLiteral("60"));
    EXPECT_EQ(child("brightField")->property("text").toString(), QStringLiteral("240"));
}

TEST_F(MorvastWindow, FailuresAreShownAsErrors)
{
    // A file that is no image: error text, and "分析" does nothing.
    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no picture here");
    junk.close();
    EXPECT_EQ(showFile(junk.fileName()), 3 /* Error */);
    // The image element reports why the file was refused (before any
    // decoding, in the analysis's words); the window says so in its own text.
    // That one warning is this case's, not a fault.
    const int before = warnings.size();
    const QString refusal = QStringLiteral("图像无法解码: %1 (unknown or refused image header)").arg(junk.fileName());
    warnings.erase(std::remove_if(warnings.begin(), warnings.end(), [&](const QString& w) { return w.contains(refusal); }),
                   warnings.end());
    EXPECT_EQ(before - warnings.size(), 1);
    EXPECT_EQ(statusText(), QStringLiteral("图像加载失败,请托入有效文件!"));
    click("analyseButton");
    EXPECT_FALSE(child("resultPopup")->property("visible").toBool());

    // A file that vanishes after it was shown: the pop-up says why, and no
    // "0 defects" appear.
    const QString path = save("gone #1 100%.png", cv::Mat(10, 10, CV_8UC3, cv::Scalar(0, 0, 0)));
    ASSERT_EQ(showFile(path), 1);
    ASSERT_TRUE(QFile::remove(path));
    click("analyseButton");
    const QStringList lines = resultLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("分析失败: "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(path)) << lines[0].toStdString();
}

// The parameter window in both languages: opened, every text inside it,
// and (under Xvfb) a screenshot of it beside the main window's.
TEST_F(MorvastWindow, ParameterWindowInBothLanguages)
{
    QObject* dialog = child("settingsDialog");
    const QString shot = qEnvironmentVariable("MORVAST_SCREENSHOT");
    for (int language : {0, 1}) {
        ts.setLanguage(language);
        QMetaObject::invokeMethod(dialog, "open");
        QQuickWindow* shown = nullptr;
        for (int waited = 0; !shown && waited < 5000; waited += 20) {
            for (QWindow* w : QGuiApplication::topLevelWindows())
                if (w != window && w->isVisible() && qobject_cast<QQuickWindow*>(w))
                    shown = static_cast<QQuickWindow*>(w);
            if (!shown)
                QTest::qWait(20);
        }
        ASSERT_NE(shown, nullptr) << "the parameter window did not open";
        QTest::qWait(200);
        // The main window shows at a size it keeps: never below its minimum,
        // which a window manager would enforce right after it shows.
        EXPECT_GE(window->width(), window->minimumWidth());
        EXPECT_GE(window->height(), window->minimumHeight());
        // No text of the main window or of the parameter window is cut.
        for (QQuickWindow* w : {window, shown}) {
            for (const QString& line : textsinplace::cutTexts(w)) {
                ADD_FAILURE() << (language ? "English: " : "Chinese: ") << line.toStdString();
            }
        }
        QQuickItem* row = shown->contentItem();
        ASSERT_NE(row, nullptr);
        // Every label of the window lies inside it.
        for (QQuickItem* item : row->findChildren<QQuickItem*>()) {
            if (!item->isVisible() || !item->property("text").isValid() || item->width() <= 0)
                continue;
            const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_LE(r.right(), shown->width() + 0.5) << item->property("text").toString().toStdString();
            EXPECT_LE(r.bottom(), shown->height() + 0.5) << item->property("text").toString().toStdString();
        }
        if (!shot.isEmpty()) {
            EXPECT_TRUE(shown->grabWindow().save(
                QFileInfo(shot).dir().filePath(QStringLiteral("morvast_parameters_%1.png").arg(language ? "English" : "Chinese"))));
        }
        QMetaObject::invokeMethod(dialog, "close");
        for (int waited = 0; shown->isVisible() && waited < 5000; waited += 20)
            QTest::qWait(20);
        EXPECT_FALSE(shown->isVisible());
    }
}

// A refusal names the file it refused; however long its path, the line
// wraps inside the pop-up and reads whole from its first letter (a long line
// used to scroll its start out of view).
TEST_F(MorvastWindow, RefusalLineReadsWholeInThePopup)
{
    const QString deep = dir.filePath(QStringLiteral("a_folder_with_a_long_name_").repeated(6));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = QDir(deep).filePath(QStringLiteral("frame_taken_for_the_dead_pixel_test.png"));
    ASSERT_TRUE(tarvotest::writeImage(path, cv::Mat(10, 10, CV_8UC3, cv::Scalar(0, 0, 0))));
    ASSERT_EQ(showFile(path), 1);
    ASSERT_TRUE(QFile::remove(path));
    click("analyseButton");
    QTRY_VERIFY(child("resultPopup")->property("opened").toBool());
    QTest::qWait(400); // the pop-up fades in

    auto* text = child<QQuickItem>("resultText");
    ASSERT_NE(text, nullptr);
    const QString line = text->property("text").toString();
    ASSERT_TRUE(line.startsWith(QStringLiteral("分析失败: "))) << line.toStdString();
    ASSERT_TRUE(line.contains(path)) << line.toStdString();
    // Wrapped into lines no wider than the text area, which is no wider than
    // the pop-up's view and not scrolled sideways.
    EXPECT_GT(text->property("lineCount").toInt(), 1);
    EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5);
    QQuickItem* view = text->parentItem() ? text->parentItem()->parentItem() : nullptr;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->inherits("QQuickFlickable"));
    EXPECT_LE(text->width(), view->width() + 0.5);
    EXPECT_EQ(view->property("contentX").toReal(), 0.0);

    const QString shot = qEnvironmentVariable("MORVAST_SCREENSHOT");
    if (!shot.isEmpty()) {
        EXPECT_TRUE(window->grabWindow().save(QFileInfo(shot).dir().filePath(QStringLiteral("morvast_refusal.png"))));
    }
}

TEST_F(MorvastWindow, SpecialCharactersAndEnglishTexts)
{
    ts.setLanguage(1);
    EXPECT_EQ(statusText(), QStringLiteral("Drag the file here"));
    cv::Mat img(4, 4, CV_8UC3, cv::Scalar(0, 0, 0));
    img.at<cv::Vec3b>(2, 3) = cv::Vec3b(255, 255, 255);
    ASSERT_EQ(showFile(save("a#b%25c.png", img)), 1);
    click("analyseButton");
    EXPECT_EQ(resultLines(), (QStringList{QStringLiteral("DarkNumber:1"), pointText(3, 2), QStringLiteral("BrightNumber:0")}));

    QMetaObject::invokeMethod(window, "clearFile");
    QTRY_COMPARE(statusText(), QStringLiteral("Drag the file here"));
}

// A picture far larger than the view: it loads off the GUI thread (the
// window shows its loading text meanwhile) and is made at the view's size,
// while the analysis still reads every pixel of the file.
TEST_F(MorvastWindow, LargePictureLoadsInTheBackgroundAtTheViewSize)
{
    cv::Mat img(3000, 4000, CV_8UC3, cv::Scalar(0, 0, 0));
    img.colRange(0, 2000).setTo(cv::Scalar(40, 40, 40));
    img.at<cv::Vec3b>(2999, 3999) = cv::Vec3b(255, 255, 255);
    // A name with a space, "#", "%" and Chinese letters reaches the view's
    // provider and the analysis alike.
    const QString path = save("大 图#1%.png", img);
    QObject* image = child("image");
    QMetaObject::invokeMethod(window, "showFile", Q_ARG(QVariant, QVariant(QUrl::fromLocalFile(path))));
    EXPECT_EQ(image->property("status").toInt(), 2 /* Loading */);
    EXPECT_EQ(statusText(), QStringLiteral("图像加载中..."));
    ASSERT_EQ(showFile(path), 1);
    auto* area = qobject_cast<QQuickItem*>(image)->parentItem();
    ASSERT_NE(area, nullptr);
    const QSizeF painted(image->property("implicitWidth").toReal(), image->property("implicitHeight").toReal());
    // The picture fills the view's width or height, aspect ratio 4:3 kept.
    EXPECT_LE(painted.width(), area->width() * window->effectiveDevicePixelRatio() + 0.5);
    EXPECT_LE(painted.height(), area->height() * window->effectiveDevicePixelRatio() + 0.5);
    EXPECT_NEAR(painted.width() / painted.height(), 4.0 / 3.0, 0.01);
    EXPECT_LT(painted.width(), 4000);
    const QString shot = qEnvironmentVariable("MORVAST_SCREENSHOT");
    if (!shot.isEmpty()) {
        EXPECT_TRUE(window->grabWindow().save(QFileInfo(shot).dir().filePath(QStringLiteral("morvast_large_picture.png"))));
    }

    click("analyseButton");
    EXPECT_EQ(resultLines(), (QStringList{QStringLiteral("坏点数量:1"), pointText(3999, 2999), QStringLiteral("亮点数量:0")}));
}

} // namespace
