// Opening a photograph: the preview scale rule, the accepted suffixes, and
// failures that keep the photograph loaded before.
#include "AnalysisPage/ImgPreview.h"
#include "AnalysisPage/ImgProvider.h"
#include "Notifier.h"
#include "PhotoOpen.h"
#include "RecordingNotifier.h"
#include "TestSupport.h"
#include "VantorMsgManager.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

// Pictures are shrunk to fit two thirds of the available screen area and are never enlarged. For
// 1920 x 1040 the limit is 1280 x 693.33, and the tighter side decides: 4000 x 3000 gives 693.33 /
// 3000 = 0.2311, while 1500 x 800 gives 1280 / 1500 = 0.8533. An empty screen area falls back to
// 1.
TEST(ImgPreviewRules, DisplayScale)
{
    struct Case { QSize avail, img; float scale; };
    const Case cases[] = {
        {{1920, 1040}, {4000, 3000}, 0.2311111f},
        {{1920, 1040}, {1500, 800}, 0.8533333f},
        {{1920, 1040}, {1000, 600}, 1.0f},
        {{1920, 1040}, {1280, 693}, 1.0f},      // exactly two thirds: shown 1:1
        {{1920, 1040}, {600, 2000}, 0.3466667f},
        {{0, 0}, {600, 2000}, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ImgPreview::displayScale(c.avail, c.img), c.scale, 1e-6) << c.img.width() << "x" << c.img.height();
}

TEST(ImgPreviewRules, Suffixes)
{
    // Only the text after the last dot counts, in any letter case. A bare "jpg" has no suffix, a
    // dot in a folder name does not count, and "a.png.txt" is judged as txt. The list is strict:
    // "jpeg" is refused although "jpg" is taken.
    const std::pair<const char*, bool> cases[] = {
        {"a.jpg", true}, {"a.JPG", true}, {"a.Jpg", true}, {"a.png", true}, {"a.PnG", true}, {"a.bmp", true},
        {"a.BMP", true}, {"a.jpeg", false}, {"a.tif", false}, {"jpg", false}, {"/x.png/a", false}, {"a.png.txt", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ImgPreview::isPictureSuffix(QString::fromLatin1(c.first)), c.second) << c.first;
}

// Gives each test its own picture folder and a notifier that records messages instead of showing
// them. The notifier is installed globally, so it has to be taken out again before the fixture's
// members are destroyed.
class ImgPreviewLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setNotifier(&rec);
    }
    void TearDown() override { setNotifier(nullptr); }
    QString picture(const QString& name, int w, int h)
    {
        const QString p = dir.filePath(name);
        // cv::Mat takes rows before columns, hence the height first.
        EXPECT_TRUE(tarvotest::writeImage(p, cv::Mat(h, w, CV_8UC3, cv::Scalar(10, 20, 30))));
        return p;
    }

    QTemporaryDir dir;
    RecordingNotifier rec;
};

TEST_F(ImgPreviewLoad, LoadsAndHandsTheImageOn)
{
    ImgPreview preview;
    // The spies are set up before the open because they count only signals sent after their
    // construction.
    QSignalSpy sent(&preview, &ImgPreview::sendSrcImg);
    QSignalSpy hub(VantorMsgManager::m_pInstance, &VantorMsgManager::imgPath);
    QSignalSpy busy(&preview, &ImgPreview::busyChanged);
    const QString p = picture(QStringLiteral("shot.PNG"), 1500, 900);
    ASSERT_TRUE(tarvotest::openPhoto(preview, p));
    EXPECT_EQ(busy.count(), 2);  // started, ended
    EXPECT_FALSE(preview.busy());
    EXPECT_FLOAT_EQ(preview.progress(), 1.0f);
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(hub.count(), 1);
    EXPECT_EQ(preview.imgPath(), p);
    EXPECT_EQ(ImgPreview::s_srcImg.size(), QSize(1500, 900));
    // Without a primary screen this stays an invalid size, and the expected scale still comes from
    // the same rule the preview is checked against.
    QSize avail;
    if (QScreen* s = QGuiApplication::primaryScreen())
        avail = s->availableGeometry().size();
    const float scale = ImgPreview::displayScale(avail, QSize(1500, 900));
    EXPECT_FLOAT_EQ(preview.scale(), scale);
    // The provider holds the picture already scaled, with each side cut down to a whole pixel, and
    // the requested 10 x 10 has no effect. On a 1920 x 1040 area the scale is 693.33 / 900 =
    // 0.7704, which gives 1155 x 693.
    EXPECT_EQ(preview.provider()->requestImage(QStringLiteral("x"), nullptr, QSize(10, 10)).size(),
              QSize(int(1500 * scale), int(900 * scale)));
    EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(ImgPreviewLoad, FailuresKeepThePreviousPhotograph)
{
    ImgPreview preview;
    const QString good = picture(QStringLiteral("good.jpg"), 64, 48);
    ASSERT_TRUE(tarvotest::openPhoto(preview, good));
    ASSERT_EQ(ImgPreview::s_srcImg.size(), QSize(64, 48));
    const QImage shown = preview.provider()->image();
    // Created after the good open, so a count of zero speaks for the refused paths alone.
    QSignalSpy sent(&preview, &ImgPreview::sendSrcImg);

    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A correct PNG signature followed by junk: the suffix is accepted and the failure has to come
    // from decoding.
    broken.write("\x89PNG\r\n\x1a\nnot really");
    broken.close();
    const QString other = picture(QStringLiteral("other.jpeg"), 10, 10);

    // Four separate ways to fail: no such file, undecodable content, a real picture with a refused
    // suffix, and a folder. Each must leave path, source image and shown picture alone and give
    // exactly one critical message.
    const QString bad[] = {dir.filePath(QStringLiteral("missing.jpg")), broken.fileName(), other, dir.path()};
    for (const QString& p : bad) {
        SCOPED_TRACE(p.toStdString());
        rec.messages.clear();
        EXPECT_FALSE(tarvotest::openPhoto(preview, p));
        EXPECT_FALSE(preview.busy());
        EXPECT_EQ(sent.count(), 0);
        EXPECT_EQ(preview.imgPath(), good);
        EXPECT_EQ(ImgPreview::s_srcImg.size(), QSize(64, 48));
        EXPECT_EQ(preview.provider()->image(), shown);
        ASSERT_EQ(rec.messages.size(), 1);
        EXPECT_EQ(rec.messages[0].kind, Notifier::Critical);
    }
    rec.messages.clear();
    // An empty path is no error to report, unlike the paths above.
    preview.setImgPath(QString());
    EXPECT_TRUE(rec.messages.isEmpty());
}

// Opens chosen one after the other before the first has been decoded: only
// the last one is opened, and nothing of the earlier ones is shown, handed on
// or reported. A later open that is refused drops the earlier one as well.
TEST_F(ImgPreviewLoad, TheLatestOpenWinsAndEarlierOnesAreDropped)
{
    ImgPreview preview;
    // Made large so that its decoding is still under way when the next opens arrive.
    const QString first = picture(QStringLiteral("first.png"), 3000, 2000);
    const QString second = picture(QStringLiteral("second.bmp"), 200, 100);
    const QString last = picture(QStringLiteral("last.jpg"), 120, 80);
    QSignalSpy sent(&preview, &ImgPreview::sendSrcImg);
    QSignalSpy opened(&preview, &ImgPreview::opened);
    QSignalSpy failed(&preview, &ImgPreview::openFailed);
    // setImgPath returns while the decoding goes on, which is why busy can be seen at once.
    preview.setImgPath(first);
    EXPECT_TRUE(preview.busy());
    preview.setImgPath(second);
    ASSERT_TRUE(tarvotest::openPhoto(preview, last));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0].value(0).toString(), last);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(preview.imgPath(), last);
    EXPECT_EQ(ImgPreview::s_srcImg.size(), QSize(120, 80));
    EXPECT_EQ(ImgPreview::photograph(last).size(), QSize(120, 80));
    EXPECT_TRUE(rec.messages.isEmpty());

    // A refused open while another is decoded: its message, and the one
    // before stays.
    opened.clear();
    preview.setImgPath(first);
    EXPECT_FALSE(tarvotest::openPhoto(preview, dir.filePath(QStringLiteral("missing.png"))));
    // Runs the event loop so that a late result of the dropped open could still arrive, then waits
    // up to 30 s for the preview to become idle. Only after that do the checks below prove that
    // nothing was opened.
    QTest::qWait(50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.busy(); }, 30000));
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(preview.imgPath(), last);
    EXPECT_EQ(ImgPreview::s_srcImg.size(), QSize(120, 80));
    // No message had been recorded before the refused open, so this one is its own.
    EXPECT_EQ(rec.messages.size(), 1);
}

// A preview that goes away while it decodes waits for its worker.
TEST_F(ImgPreviewLoad, GoingAwayWhileDecodingIsSafe)
{
    const QString big = picture(QStringLiteral("big.png"), 3000, 2000);
    {
        // The inner scope destroys the preview while its worker is still decoding.
        ImgPreview preview;
        preview.setImgPath(big);
        EXPECT_TRUE(preview.busy());
    }
    // Lets the event loop deliver anything the worker left queued for the destroyed preview.
    QTest::qWait(20);
    EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(ImgPreviewLoad, ScaleWriteSignalsEveryTime)
{
    ImgPreview preview;
    QSignalSpy spy(&preview, &ImgPreview::scaleChanged);
    preview.setProperty("scale", 0.5f);
    // Writing the same value again must signal too, so a setter that returns early on an unchanged
    // value would break this.
    preview.setProperty("scale", 0.5f);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FLOAT_EQ(preview.scale(), 0.5f);
}

TEST(ImgProviderTest, ServesTheHeldPictureWhateverIsAsked)
{
    ImgProvider provider;
    QSize size(-1, -1);
    // Before any setImage the provider answers with a null image.
    EXPECT_TRUE(provider.requestImage(QStringLiteral("x"), &size, QSize()).isNull());
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    provider.setImage(img);
    for (const QString& id : {QString(), QStringLiteral("anything"), QStringLiteral("a/b")})
        EXPECT_EQ(provider.requestImage(id, &size, QSize(10, 10)).size(), QSize(30, 20));
    EXPECT_EQ(size, QSize(-1, -1));   // the size out-argument is left alone

    // Requests from the image-loading thread while the owner replaces the
    // picture always see one whole picture.
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    // Only widths 30 and 40 are ever set, so a null image or another width means the reader saw a
    // picture in the middle of being replaced. Failures are counted atomically and checked once
    // the thread has ended.
    std::unique_ptr<QThread> reader(QThread::create([&] {
        while (!stop) {
            const QImage got = provider.requestImage(QString(), nullptr, QSize());
            if (got.isNull() || (got.width() != 30 && got.width() != 40))
                ++bad;
        }
    }));
    reader->start();
    QImage other(40, 10, QImage::Format_RGB32);
    other.fill(Qt::blue);
    for (int i = 0; i < 20000; ++i)
        provider.setImage(i % 2 ? img : other);
    // Has to come before wait(), since the reader loops until it sees the flag. The thread must
    // also have finished before its unique_ptr deletes it.
    stop = true;
    reader->wait();
    EXPECT_EQ(bad.load(), 0);
}
