// The automatic analysis road from the real main window (the program's QML
// and objects in-process, as start-up builds them) on a virtual X display:
// a chart is chosen from its thumbnail, its settings are confirmed, a
// photograph rendered by our chart renderers is opened through the file
// dialog, the located features appear over the picture, the start button
// measures them, the result windows open and the save window writes files
// that are read back. A photograph without the chart gives the locator's
// reason and leaves the program ready for the next photograph.
// Screenshots: auto_*.png in the working folder.

#include "../TarvoLib/ColorChartFixture.h"

#include "AutoAnalysisPage/Esfr/Esfr.h"
#include "AutoAnalysisPage/DynamicRange/Hdr32.h"
#include "AutoAnalysisPage/SFRplus/SFRplus.h"
#include "ChartPhotograph.h"
#include "ColorPatches.h"
#include "Roi.h"
#include "ScalarGrid.h"
#include "CsvReader.h"
#include "MainWindowRoad.h"
#include "StatusText.h"
#include "StudyBase.h"
#include "TestSupport.h"
#include "WindowPictureCompare.h"
#include "WindowShots.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QQmlProperty>
#include <QRegularExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractItemModel>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <map>
#include <sys/resource.h>

using namespace mainroad;

namespace {

// The page item NAME inside the automatic analysis window AUTO.
QObject* autoPage(QQuickWindow* autoWin, const char* name)
{
    QQuickItem* page = nullptr;
    waitLong([&] { return (page = item(autoWin, name)) != nullptr; });
    return page;
}

bool isRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }

ChartPhotograph::Conditions photoConditions()
{
    ChartPhotograph::Conditions c;
    c.width = 2400;
    c.height = 1800;
    c.rotationDeg = 1.5;
    c.blurSigma = 1.0;
    c.noiseSigma = 2;
    c.jpegQuality = 92;
    return c;
}

// A photograph of a grey wall with some texture: no chart in it.
QString writeNoChart(const QString& path)
{
    cv::Mat img(1200, 1600, CV_8UC3, cv::Scalar(128, 128, 128));
    cv::randn(img, cv::Scalar(128, 128, 128), cv::Scalar(12, 12, 12));
    return cv::imwrite(path.toStdString(), img) ? path : QString();
}

struct PatchEntry
{
    QRectF rect;
    QString colour;
};

// The entries of the page's patch model (displayed pixels).
QVector<PatchEntry> patchEntries(QObject* page)
{
    QVector<PatchEntry> out;
    auto* model = qobject_cast<QAbstractItemModel*>(page->property("patchModel").value<QObject*>());
    if (!model)
        return out;
    const QHash<int, QByteArray> names = model->roleNames();
    auto role = [&](const char* n) { return names.key(QByteArray(n)); };
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex ix = model->index(i, 0);
        out.push_back({QRectF(model->data(ix, role("leftMargin")).toDouble(), model->data(ix, role("topMargin")).toDouble(),
                              model->data(ix, role("rectWidth")).toDouble(), model->data(ix, role("rectHeight")).toDouble()),
                       model->data(ix, role("rectColor")).toString()});
    }
    return out;
}

QRectF scaled(const cv::Rect& r, double s) { return QRectF(r.x * s, r.y * s, r.width * s, r.height * s); }

bool near(const QRectF& a, const QRectF& b, double tol = 1e-3)
{
    return std::abs(a.x() - b.x()) < tol && std::abs(a.y() - b.y()) < tol && std::abs(a.width() - b.width()) < tol
           && std::abs(a.height() - b.height()) < tol;
}

// Counts the red pixels of the window picture SHOT on the top edge of the
// rectangle R (displayed pixels of PICTURE).
int redOnTopEdge(const QImage& shot, QQuickItem* picture, const QRectF& r)
{
    const QPointF origin = picture->mapToScene(QPointF(0, 0));
    const int y = int(std::round(origin.y() + r.y()));
    int red = 0;
    for (int x = int(origin.x() + r.x()) + 1; x < int(origin.x() + r.right()) - 1; ++x)
        if (shot.valid(x, y) && isRed(shot.pixel(x, y)))
            ++red;
    return red;
}

// Reads the CSV file at PATH: its rows, or none when it is missing.
QVector<QStringList> readCsvFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return tarvotest::readCsv(QString::fromUtf8(f.readAll()));
}

} // namespace

class AutoAnalysisRoad : public ::testing::Test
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
        // A QML warning in the log is a fault.
        EXPECT_EQ(g_qmlWarnings, QStringList());
    }

    QString render(ChartLayout::Kind kind, const QString& name)
    {
        const QString path = QDir(photos.path()).filePath(name);
        ChartPhotograph(ChartLayout::make(kind), photoConditions()).write(path);
        return path;
    }

    // Chooses CHART of FAMILY (ticking the automatic box when the chart
    // offers both modes), confirms its settings and opens PHOTO.
    bool chooseAndOpen(int family, const char* chart, const QString& photo)
    {
        QQuickWindow* dlg = p.choose(family, QString::fromLatin1(chart));
        if (!dlg)
            return false;
        if (p.profile->action == 2) {
            QQuickItem* box = item(dlg, "autoCheck");
            if (!box || !waitLong([&] { return box->isVisible() && box->width() > 0; }))
                return false;
            if (!box->property("checked").toBool())
                click(dlg, box);
            if (!waitLong([&] { return box->property("checked").toBool(); }))
                return false;
        }
        return p.confirmAndOpen(dlg, photo);
    }

    // As chooseAndOpen; returns the automatic page PAGENAME in the automatic
    // window, or null.
    QObject* openOnPage(int family, const char* chart, const QString& photo, const char* pageName,
                        QQuickWindow** autoWinOut = nullptr)
    {
        if (!chooseAndOpen(family, chart, photo))
            return nullptr;
        QQuickWindow* autoWin = waitWindow("autoAnalysisPage");
        if (autoWinOut)
            *autoWinOut = autoWin;
        return autoWin ? autoPage(autoWin, pageName) : nullptr;
    }

    Road p;
    QTemporaryDir photos;
};

namespace {

// Saves through the save window SAVE into FOLDER under PREFIX as the
// operator does (fields, then the yes button); returns the window's message.
QString saveThrough(QQuickWindow* save, const QString& folder, const QString& prefix, bool closeAfter)
{
    QQmlProperty::write(save, QStringLiteral("folder"), folder);
    QQmlProperty::write(save, QStringLiteral("prefix"), prefix);
    QQmlProperty::write(save, QStringLiteral("closeAfterSave"), closeAfter);
    QQuickItem* yes = item(save, "yesButton");
    if (!yes)
        return QStringLiteral("no yes button");
    click(save, yes);
    QObject* msg = save->findChild<QObject*>(QStringLiteral("saveMessage"));
    if (!msg)
        return QStringLiteral("no save message");
    waitLong([&] { return !msg->property("msg").toString().isEmpty(); });
    return msg->property("msg").toString();
}

// Waits until every file of NAMES exists in FOLDER.
bool filesAppear(const QString& folder, const QStringList& names)
{
    return waitLong([&] {
        for (const QString& n : names)
            if (!QFileInfo::exists(QDir(folder).filePath(n)))
                return false;
        return true;
    });
}

// Saves a picture of W once it has grown to its content (the program's
// windows follow their content's size a moment after they open).
void shotOf(QQuickWindow* w, const QString& name)
{
    if (!w)
        return;
    QQuickItem* column = visualChild(w->contentItem(), QStringLiteral("mainColumn"));
    waitLong([&] { return !column || (w->width() >= column->width() && w->width() > 100 && w->height() > 100); }, 15000);
    // Grabbing a window that is not on screen (closed meanwhile, or not yet
    // exposed on a busy display) crashes inside Qt Quick: such a window has
    // no picture to keep.
    if (!waitLong([&] { return w->isVisible() && w->isExposed(); }, 5000))
        return;
    w->grabWindow().save(QStringLiteral("auto_%1.png").arg(name));
    windowshots::checkAndShoot(w, QStringLiteral("auto_%1").arg(name));
}

// Checks that the picture of the automatic window shows the photograph at
// the display scale S and that the first COUNT entries are drawn as red
// frames where they say; saves the window's picture as SHOTNAME.
void expectRedFrames(QQuickWindow* autoWin, double s, const QVector<PatchEntry>& entries, int count, const QString& shotName)
{
    auto* picture = qobject_cast<QQuickItem*>(item(autoWin, "autoPicture"));
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(waitLong([&] { return picture->property("status").toInt() == 1 && picture->width() > 0; }));
    EXPECT_EQ(int(picture->width()), int(2400 * s));
    (void)QTest::qWaitForWindowExposed(autoWin);
    QImage shot;
    ASSERT_TRUE(waitLong([&] {
        shot = autoWin->grabWindow();
        return redOnTopEdge(shot, picture, entries[0].rect) > 0;
    }));
    for (int i = 0; i < count; ++i)
        EXPECT_GE(redOnTopEdge(shot, picture, entries[i].rect), int(entries[i].rect.width()) / 2) << "entry " << i;
    shot.save(shotName);
}

// Presses the start button of the automatic window: each result window of
// NAMES opens (and is photographed); returns the save window.
QQuickWindow* startAndSeeWindows(QQuickWindow* autoWin, std::initializer_list<const char*> names)
{
    click(autoWin, item(autoWin, "startAnalysis"));
    QQuickWindow* save = waitWindow("saveWindow");
    for (const char* name : names) {
        QQuickWindow* w = waitWindow(name);
        EXPECT_NE(w, nullptr) << name;
        shotOf(w, QString::fromLatin1(name));
    }
    return save;
}

} // namespace

TEST_F(AutoAnalysisRoad, EsfrChartIsLocatedDrawnAtTheDisplayScaleMeasuredAndSaved)
{
    QQuickWindow* autoWin = nullptr;
    QObject* page = openOnPage(0, "eSFR", render(ChartLayout::Esfr, QStringLiteral("esfr.jpg")), "autoEsfr", &autoWin);
    ASSERT_NE(page, nullptr);
    auto* esfr = qobject_cast<Esfr*>(page->property("locator").value<QObject*>());
    ASSERT_NE(esfr, nullptr);
    ASSERT_EQ(esfr->m_circleMarker.size(), 4u);
    const double s = esfr->scale();
    EXPECT_LT(s, 1.0);   // a 2400 x 1800 photograph is shown reduced

    // The markers and wedges come first in the drawing, at their image
    // rectangles times the display scale, in red.
    const QVector<PatchEntry> entries = patchEntries(page);
    std::vector<cv::Rect> expected = esfr->m_circleMarker;
    expected.insert(expected.end(), esfr->m_tvLineMarker.begin(), esfr->m_tvLineMarker.end());
    ASSERT_GT(entries.size(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(near(entries[int(i)].rect, scaled(expected[i], s))) << "entry " << i;
        EXPECT_EQ(entries[int(i)].colour, QStringLiteral("red"));
    }

    // The picture is the photograph at that scale, and the red frames lie on
    // it where the entries say.
    expectRedFrames(autoWin, s, entries, 4, QStringLiteral("auto_esfr_page.png"));

    // Start: the four result windows open, the automatic window closes, the
    // save window asks.
    QQuickWindow* save = startAndSeeWindows(autoWin, {"esfrTvlineResult", "esfrSfrResult", "esfrGrayStepResult",
                                                      "esfrReColorResult"});
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(waitLong([&] { return !autoWin->isVisible(); }));

    const QString out = QDir(photos.path()).filePath(QStringLiteral("out"));
    const QString message = saveThrough(save, out, QStringLiteral("img1"), false);
    EXPECT_EQ(message.toStdString(), "Save result finished!");
    const QVector<QStringList> summary = readCsvFile(QDir(out).filePath(QStringLiteral("img1_summary.csv")));
    ASSERT_FALSE(summary.isEmpty());
    QString summaryText;
    for (const QStringList& row : summary)
        summaryText += row.join(QLatin1Char(',')) + QLatin1Char('\n');
    EXPECT_TRUE(summaryText.contains(QStringLiteral("esfr.jpg")));
    const QStringList subs = QDir(out).entryList({QStringLiteral("img1_*_SFR.csv"), QStringLiteral("img1_*_TvLine.csv"),
                                                  QStringLiteral("img1_*_DynamicRange.csv")});
    EXPECT_FALSE(subs.filter(QStringLiteral("_SFR.csv")).isEmpty());
    EXPECT_FALSE(subs.filter(QStringLiteral("_TvLine.csv")).isEmpty());
    EXPECT_EQ(subs.filter(QStringLiteral("_DynamicRange.csv")).size(), 1);   // the grey steps
    for (const QString& f : subs)
        EXPECT_GT(readCsvFile(QDir(out).filePath(f)).size(), 3) << f.toStdString();
    EXPECT_TRUE(filesAppear(out, {QStringLiteral("img1_0.bmp"), QStringLiteral("img1_1.bmp"), QStringLiteral("img1_2.bmp"),
                                  QStringLiteral("img1_3.bmp")}));
    EXPECT_FALSE(QImage(QDir(out).filePath(QStringLiteral("img1_1.bmp"))).isNull());
    shotOf(save, QStringLiteral("esfr_save"));

    // The disk fills up during a second save: every CSV file fits, no window
    // picture does. No "finished": one message names the pictures with the
    // system's reason, and the first save's files stay exactly as they were.
    std::map<QString, QByteArray> first;
    qint64 largestCsv = 0;
    qint64 smallestPicture = std::numeric_limits<qint64>::max();
    for (const QFileInfo& f : QDir(out).entryInfoList(QDir::Files | QDir::Hidden)) {
        first[f.fileName()] = tarvotest::fileBytes(f.filePath());
        if (f.suffix() == QLatin1String("csv"))
            largestCsv = std::max(largestCsv, f.size());
        else if (f.suffix() == QLatin1String("bmp"))   // (not the list of saved files)
            smallestPicture = std::min(smallestPicture, f.size());
    }
    ASSERT_LT(largestCsv + 4096, smallestPicture);
    QObject* finishedMsg = save->findChild<QObject*>(QStringLiteral("saveMessage"));
    ASSERT_NE(finishedMsg, nullptr);
    QMetaObject::invokeMethod(finishedMsg, "close");
    finishedMsg->setProperty("msg", QString());
    p.rec.messages.clear();
    {
        struct rlimit was {};
        getrlimit(RLIMIT_FSIZE, &was);
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit full = was;
        full.rlim_cur = rlim_t(largestCsv + 4096);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
        click(save, item(save, "yesButton"));
        waitLong([&] { return !p.rec.messages.isEmpty(); });
        setrlimit(RLIMIT_FSIZE, &was);
        signal(SIGXFSZ, oldHandler);
    }
    ASSERT_EQ(p.rec.messages.size(), 1);
    const QString failure = p.rec.messages[0].text;
    EXPECT_EQ(p.rec.messages[0].kind, Notifier::Critical);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(failure.contains(QStringLiteral("img1_%1.bmp").arg(k))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("File too large"))) << failure.toStdString();
    EXPECT_FALSE(failure.contains(QStringLiteral("Unknown error")));
    EXPECT_NE(finishedMsg->property("msg").toString(), QStringLiteral("Save result finished!"));
    std::map<QString, QByteArray> after;
    for (const QFileInfo& f : QDir(out).entryInfoList(QDir::Files | QDir::Hidden))
        after[f.fileName()] = tarvotest::fileBytes(f.filePath());
    EXPECT_TRUE(after == first);
    EXPECT_TRUE(QDir(out).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(AutoAnalysisRoad, SfrplusChartIsLocatedDrawnAtTheDisplayScaleMeasuredAndSaved)
{
    QQuickWindow* autoWin = nullptr;
    QObject* page = openOnPage(0, "SFRplus", render(ChartLayout::SfrPlus9, QStringLiteral("sfrplus.jpg")), "autoSfrplus",
                               &autoWin);
    ASSERT_NE(page, nullptr);
    auto* plus = qobject_cast<SFRplus*>(page->property("locator").value<QObject*>());
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(plus->studyer(), nullptr);
    const double s = plus->scale();
    const QVector<PatchEntry> entries = patchEntries(page);
    ASSERT_GT(entries.size(), 2);
    // The colour area and the grey area first, then the bar dots of 1 x 1.
    int dots = 0, yellow = 0;
    for (const PatchEntry& e : entries) {
        dots += e.rect.width() == 1 && e.rect.height() == 1;
        yellow += e.colour == QStringLiteral("yellow");
    }
    EXPECT_GT(dots, 0);
    EXPECT_GT(yellow, 0);
    EXPECT_EQ(entries[0].colour, QStringLiteral("red"));

    expectRedFrames(autoWin, s, entries, 2, QStringLiteral("auto_sfrplus_page.png"));

    QQuickWindow* save = startAndSeeWindows(autoWin, {"sfrplusSfr", "sfrplusSummary", "sfrplusDynamicRange",
                                                      "sfrplusColorReduction", "sfrplusUniform"});
    ASSERT_NE(save, nullptr);
    // The MTF values of the summary's edges, drawn where they are painted,
    // do not run into each other.
    if (QQuickWindow* summaryWin = visibleWindow("sfrplusSummary")) {
        QVector<QQuickItem*> labels;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* it) {
            if (it->objectName() == QLatin1String("limitLabel"))
                labels << it;
            for (QQuickItem* c : it->childItems())
                collect(c);
        };
        collect(summaryWin->contentItem());
        QVector<QRectF> painted;
        for (QQuickItem* label : labels) {
            if (!label->isVisible() || label->property("text").toString().isEmpty())
                continue;
            const qreal w = label->property("contentWidth").toReal();
            const qreal h = label->property("contentHeight").toReal();
            const QPointF at = label->mapToScene(QPointF((label->width() - w) / 2, (label->height() - h) / 2));
            painted << QRectF(at, QSizeF(w, h)).adjusted(0.5, 0.5, -0.5, -0.5);
        }
        EXPECT_GT(painted.size(), 2);
        for (int i = 0; i < painted.size(); ++i)
            for (int j = i + 1; j < painted.size(); ++j)
                EXPECT_FALSE(painted[i].intersects(painted[j])) << "edge labels " << i << " and " << j << " overlap";
    }
    EXPECT_TRUE(waitLong([&] { return !autoWin->isVisible(); }));

    const QString out = QDir(photos.path()).filePath(QStringLiteral("plus"));
    EXPECT_EQ(saveThrough(save, out, QStringLiteral("p1"), true).toStdString(), "Save result finished!");
    const QVector<QStringList> summary = readCsvFile(QDir(out).filePath(QStringLiteral("p1_summary.csv")));
    ASSERT_FALSE(summary.isEmpty());
    const QStringList sfr = QDir(out).entryList({QStringLiteral("p1_*_SFR.csv")});
    EXPECT_FALSE(sfr.isEmpty());
    for (const QString& f : sfr)
        EXPECT_GT(readCsvFile(QDir(out).filePath(f)).size(), 3) << f.toStdString();
    EXPECT_TRUE(filesAppear(out, {QStringLiteral("p1_0.bmp"), QStringLiteral("p1_4.bmp")}));
    // Close after save: the message is confirmed and the windows go.
    QObject* msg = save->findChild<QObject*>(QStringLiteral("saveMessage"));
    ASSERT_NE(msg, nullptr);
    QMetaObject::invokeMethod(msg, "accepted");
    EXPECT_TRUE(waitLong([&] { return visibleWindow("sfrplusSfr") == nullptr; }));
}

TEST_F(AutoAnalysisRoad, HdrChartMarkersGiveTheMainRoiDrawnAtTheDisplayScale)
{
    const QString photo = render(ChartLayout::Hdr36, QStringLiteral("hdr.jpg"));
    QQuickWindow* autoWin = nullptr;
    QObject* page = openOnPage(2, "HDR36", photo, "autoHdr32", &autoWin);
    ASSERT_NE(page, nullptr);
    auto* hdr = qobject_cast<Hdr32*>(page->property("hdr").value<QObject*>());
    ASSERT_NE(hdr, nullptr);
    const double s = hdr->scale();

    // The main ROI from the four markers, found here on our own.
    StudyBase study(photo);
    std::vector<cv::Rect> markers;
    study.circleMarkerLocate(markers);
    ASSERT_EQ(markers.size(), 4u);
    std::vector<cv::Point> centres, ordered;
    for (const cv::Rect& r : markers)
        centres.emplace_back(r.x + r.width / 2, r.y + r.height / 2);
    Hdr32::getRect(centres, ordered);
    const cv::Rect roi = Hdr32::mainRoi(ordered);

    auto* mask = qobject_cast<QQuickItem*>(item(autoWin, "maskLoader"));
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(waitLong([&] { return mask->childItems().size() == 1 && mask->childItems()[0]->isVisible(); }));
    const QRectF drawn(mask->x(), mask->y(), mask->childItems()[0]->width(), mask->childItems()[0]->height());
    EXPECT_TRUE(near(drawn, scaled(roi, s), 1e-2));
    // The grey-step patches lie inside the ROI.
    const QVector<PatchEntry> entries = patchEntries(page);
    EXPECT_EQ(entries.size(), 36);
    for (const PatchEntry& e : entries)
        EXPECT_TRUE(QRectF(-0.5, -0.5, drawn.width() + 1, drawn.height() + 1).contains(e.rect));
    // The chart is turned: every frame drawn is the patch the analyser
    // measures, and that patch sits on its own painted step.
    auto* analyser = qobject_cast<ColorPatches*>(hdr->patchInterface());
    ASSERT_NE(analyser, nullptr);
    ASSERT_EQ(analyser->m_patches.size(), entries.size());
    const ChartPhotograph painted(ChartLayout::make(ChartLayout::Hdr36), photoConditions());
    for (int i = 0; i < entries.size(); ++i) {
        const Roi* p = analyser->getPatch(i);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(near(entries[i].rect, scaled(cv::Rect(p->x - roi.x, p->y - roi.y, p->width, p->height), s), 1e-2))
            << "patch " << i;
        const cv::Rect2d& step = painted.layout().patches[size_t(i)].rect;
        const cv::Point2d mid = painted.map((step.tl() + step.br()) * 0.5);
        EXPECT_LE(std::hypot(p->x + p->width / 2.0 - mid.x, p->y + p->height / 2.0 - mid.y), 2.5) << "patch " << i;
    }

    auto* picture = qobject_cast<QQuickItem*>(item(autoWin, "autoPicture"));
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(waitLong([&] { return picture->property("status").toInt() == 1 && picture->width() > 0; }));
    QImage shot;
    auto reddish = [&](int x, int y) {
        const QRgb c = shot.pixel(x, y);
        return qRed(c) > qGreen(c) + 50 && qRed(c) > qBlue(c) + 50;
    };
    // The frame's top edge: the row at or just below the scaled ROI top.
    auto topRed = [&]() {
        const QPointF origin = picture->mapToScene(QPointF(0, 0));
        int best = 0;
        for (int dy = 0; dy <= 1; ++dy) {
            const int y = int(origin.y() + drawn.y()) + dy;
            int red = 0;
            for (int x = int(origin.x() + drawn.x()) + 2; x < int(origin.x() + drawn.right()) - 2; ++x)
                red += reddish(x, y);
            best = std::max(best, red);
        }
        return best;
    };
    waitLong([&] {
        shot = autoWin->grabWindow();
        return topRed() > drawn.width() / 2;
    }, 15000);
    shot.save(QStringLiteral("auto_hdr_page.png"));
    EXPECT_GT(topRed(), drawn.width() / 2);

    // Start: the grey-step record passes the result interface, the OECF and
    // dynamic-range windows open, and the save writes the tables.
    click(autoWin, item(autoWin, "startAnalysis"));
    QQuickWindow* save = waitWindow("saveWindow");
    ASSERT_NE(save, nullptr);
    QQuickWindow* dr = waitWindow("drFigure2");
    EXPECT_NE(dr, nullptr);
    shotOf(dr, QStringLiteral("hdr_dynamicrange"));
    const QString out = QDir(photos.path()).filePath(QStringLiteral("hdrout"));
    EXPECT_EQ(saveThrough(save, out, QStringLiteral("h1"), false).toStdString(), "Save result finished!");
    const QVector<QStringList> summary = readCsvFile(QDir(out).filePath(QStringLiteral("h1_summary.csv")));
    EXPECT_GT(summary.size(), 36);   // at least one row per patch
    EXPECT_TRUE(filesAppear(out, {QStringLiteral("h1_0.bmp"), QStringLiteral("h1_1.bmp")}));
}

TEST_F(AutoAnalysisRoad, PhotographWithoutTheChartGivesOneMessageWithTheReasonAndTheNextPhotographWorks)
{
    const QString empty = writeNoChart(QDir(photos.path()).filePath(QStringLiteral("wall.png")));
    ASSERT_FALSE(empty.isEmpty());
    struct Case
    {
        int family;
        const char* chart;
    } cases[] = {{0, "eSFR"}, {0, "SFRplus"}, {2, "HDR36"}};
    for (const Case& c : cases) {
        p.rec.messages.clear();
        ASSERT_TRUE(chooseAndOpen(c.family, c.chart, empty)) << c.chart;
        EXPECT_TRUE(waitLong([&] { return !p.rec.messages.isEmpty(); })) << c.chart;
        EXPECT_TRUE(waitLong([&] { return visibleWindow("autoAnalysisPage") == nullptr; })) << c.chart;
        // One failure, one message: the locator's, with the status text and,
        // on its own line, what the search found.
        ASSERT_EQ(p.rec.messages.size(), 1) << c.chart;
        EXPECT_EQ(p.rec.messages[0].kind, Notifier::Critical) << c.chart;
        const QStringList lines = p.rec.messages[0].text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << c.chart << ": " << p.rec.messages[0].text.toStdString();
        EXPECT_EQ(lines[0], errorText(TARVO_ERROR_CIRCLE_MARKERS)) << c.chart;
        StudyBase study(empty);
        EXPECT_EQ(study.locate(), TARVO_ERROR_CIRCLE_MARKERS);
        EXPECT_EQ(lines[1], study.why()) << c.chart;
        // The main window adds no message window of its own.
        QTest::qWait(300);
        QQuickWindow* box = anyWindow("msgDlg");
        EXPECT_TRUE(!box || !box->isVisible()) << c.chart;
    }

    // The program is ready for the next photograph.
    QObject* page = openOnPage(0, "eSFR", render(ChartLayout::Esfr, QStringLiteral("esfr2.jpg")), "autoEsfr");
    ASSERT_NE(page, nullptr);
    EXPECT_GT(patchEntries(page).size(), 4);
}

TEST_F(AutoAnalysisRoad, FieldOfViewWindowShowsTheAnglesOfTypedValuesAndSavesItsTable)
{
    QQuickWindow* dlg = p.choose(7, QStringLiteral("ScaleCard"), 1);
    ASSERT_NE(dlg, nullptr);
    QQuickItem* calc = item(dlg, "calcButton");
    ASSERT_TRUE(waitLong([&] { return calc && calc->isVisible() && calc->width() > 0; }));
    click(dlg, calc);
    for (auto [name, value] : {std::pair<const char*, const char*>{"distance", "300"}, {"horizontal", "100"}, {"vertical", "75"}}) {
        QQuickItem* f = item(dlg, name);
        ASSERT_NE(f, nullptr) << name;
        QQuickItem* input = visualChild(f, QStringLiteral("input"));
        ASSERT_NE(input, nullptr) << name;
        ASSERT_TRUE(waitLong([&] { return input->isVisible() && input->width() > 0; })) << name;
        click(dlg, input);
        QTest::keyClick(dlg, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dlg, Qt::Key_Backspace);
        for (const char* c = value; *c; ++c)
            QTest::keyClick(dlg, *c);
        QTest::keyClick(dlg, Qt::Key_Tab);
    }
    const QString photo = render(ChartLayout::Esfr, QStringLiteral("any.jpg"));
    ASSERT_TRUE(p.confirmAndOpen(dlg, photo));

    QQuickWindow* fov = waitWindow("fovResult");
    ASSERT_NE(fov, nullptr);
    // 2 atan(100 / 300), 2 atan(75 / 300), 2 atan(125 / 300) in degrees.
    EXPECT_EQ(QQmlProperty::read(item(fov, "fovValue_0"), QStringLiteral("text")).toString(), QStringLiteral("45.2"));
    EXPECT_EQ(QQmlProperty::read(item(fov, "fovValue_1"), QStringLiteral("text")).toString(), QStringLiteral("36.9"));
    EXPECT_EQ(QQmlProperty::read(item(fov, "fovValue_2"), QStringLiteral("text")).toString(), QStringLiteral("28.1"));
    EXPECT_EQ(visibleWindow("autoAnalysisPage"), nullptr);   // the automatic window itself stays closed
    (void)QTest::qWaitForWindowExposed(fov);
    shotOf(fov, QStringLiteral("fov_result"));
    // Every heading fits inside its cell's frame, in both languages.
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Chinese")}) {
        windowshots::switchLanguage(language);
        for (int i = 0; i < 5; ++i) {
            QQuickItem* heading = item(fov, QStringLiteral("fovHeading_%1").arg(i).toLatin1().constData());
            ASSERT_NE(heading, nullptr);
            EXPECT_LE(heading->implicitWidth(), heading->parentItem()->width())
                << language.toStdString() << ": " << heading->property("text").toString().toStdString();
        }
    }
    windowshots::switchLanguage(QString());
    QRect shownPart;
    const QImage shown = picturecompare::visiblePart(fov, item(fov, "fovTable"), &shownPart);

    // The save window turns the table into a picture; close-after-save
    // unloads the result window.
    QQuickWindow* autoWin = anyWindow("autoAnalysisPage");
    ASSERT_NE(autoWin, nullptr);
    auto* saveWin = qobject_cast<QQuickWindow*>(
        autoWin->findChild<QObject*>(QStringLiteral("autoSaveLoader"))->property("item").value<QObject*>());
    ASSERT_NE(saveWin, nullptr);
    ASSERT_TRUE(waitLong([&] { return saveWin->isVisible(); }));
    const int tableWidth = int(item(fov, "fovTable")->width());
    const QString out = QDir(photos.path()).filePath(QStringLiteral("fov/"));
    QQmlProperty::write(saveWin, QStringLiteral("folder"), out);
    QQmlProperty::write(saveWin, QStringLiteral("prefix"), QStringLiteral("f1"));
    QQmlProperty::write(saveWin, QStringLiteral("closeAfterSave"), true);
    click(saveWin, item(saveWin, "yesButton"));
    QStringList shots;
    ASSERT_TRUE(waitLong([&] {
        shots = QDir(out).entryList({QStringLiteral("f1_Zentak_Shoot_*.jpg")});
        return !shots.isEmpty();
    }));
    const QImage table(QDir(out).filePath(shots.first()));
    EXPECT_FALSE(table.isNull());
    EXPECT_EQ(table.width(), tableWidth);
    // The saved picture looks as the window showed the table.
    table.save(QStringLiteral("picture_fov_saved.png"));
    shown.save(QStringLiteral("picture_fov_window.png"));
    if (windowshots::onRealDisplay()) {
        EXPECT_GT(picturecompare::sameLuminanceShare(table.copy(shownPart), shown, 24), 0.99);
    }
    EXPECT_TRUE(waitLong([&] { return visibleWindow("fovResult") == nullptr; }));
}

TEST_F(AutoAnalysisRoad, ColourChartOpensItsResultWindowAndSavesItsPicture)
{
    // A 24-patch chart painted in the built-in reference colours.
    colorfixture::ChartSpec spec;
    spec.image = cv::Size(900, 640);
    spec.centre = cv::Point2f(450, 320);
    spec.patch = 80;
    spec.gap = 16;
    spec.blurSigma = 1.0;
    spec.noiseSigma = 1.5;
    std::vector<cv::Scalar> colours;
    for (int k = 0; k < 24; ++k)
        colours.emplace_back(g_colorCheckerRef[0][k].val[0], g_colorCheckerRef[0][k].val[1], g_colorCheckerRef[0][k].val[2]);
    const colorfixture::Chart chart = colorfixture::renderChart(colours, 4, 6, spec);
    const QString photo = QDir(photos.path()).filePath(QStringLiteral("colour.png"));
    ASSERT_TRUE(cv::imwrite(photo.toStdString(), chart.image));

    QQuickWindow* dlg = p.choose(5, QStringLiteral("ColorChecker24"));
    ASSERT_NE(dlg, nullptr);
    QQuickItem* box = item(dlg, "autoCheck");
    ASSERT_TRUE(waitLong([&] { return box && box->isVisible() && box->width() > 0; }));
    if (!box->property("checked").toBool())
        click(dlg, box);
    // The standard reference colours.
    QQuickItem* standard = item(dlg, "defaultButton1");
    ASSERT_TRUE(waitLong([&] { return standard && standard->isVisible() && standard->width() > 0; }));
    click(dlg, standard);
    ASSERT_TRUE(waitLong([&] { return standard->property("isDefault").toBool(); }));
    ASSERT_TRUE(p.confirmAndOpen(dlg, photo));

    QQuickWindow* colour = waitWindow("colorRestoreSeka");
    ASSERT_NE(colour, nullptr);
    QQuickItem* difText = item(colour, "colordifinfo");
    ASSERT_NE(difText, nullptr);
    // The chart painted in its reference colours measures them back.
    const QRegularExpression deltaE(QStringLiteral("E\\* = ([0-9.]+)"));
    ASSERT_TRUE(waitLong([&] { return deltaE.match(difText->property("text").toString()).hasMatch(); }))
        << difText->property("text").toString().toStdString();
    EXPECT_LT(deltaE.match(difText->property("text").toString()).captured(1).toDouble(), 3.0);
    EXPECT_EQ(visibleWindow("autoAnalysisPage"), nullptr);
    // The located chart and the tone curve are shown.
    for (const char* name : {"imageviewer", "gammaplot"}) {
        QQuickItem* picture = item(colour, name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_TRUE(waitLong([&] { return picture->property("status").toInt() == 1; }, 15000)) << name;
    }
    shotOf(colour, QStringLiteral("colour_result"));

    QQuickWindow* autoWin = anyWindow("autoAnalysisPage");
    ASSERT_NE(autoWin, nullptr);
    auto* saveWin = qobject_cast<QQuickWindow*>(
        autoWin->findChild<QObject*>(QStringLiteral("autoSaveLoader"))->property("item").value<QObject*>());
    ASSERT_NE(saveWin, nullptr);
    ASSERT_TRUE(waitLong([&] { return saveWin->isVisible(); }));
    const QString out = QDir(photos.path()).filePath(QStringLiteral("colour/"));
    QQmlProperty::write(saveWin, QStringLiteral("folder"), out);
    QQmlProperty::write(saveWin, QStringLiteral("prefix"), QStringLiteral("c1"));
    click(saveWin, item(saveWin, "yesButton"));
    QStringList shots;
    ASSERT_TRUE(waitLong([&] {
        shots = QDir(out).entryList({QStringLiteral("c1_Zentak_Shoot_*.jpg")});
        return !shots.isEmpty();
    }));
    EXPECT_FALSE(QImage(QDir(out).filePath(shots.first())).isNull());
    EXPECT_TRUE(colour->isVisible());   // without close-after-save the result stays
}

TEST_F(AutoAnalysisRoad, FieldOfViewOrColourPhotographWithoutItsChartSaysWhyAndOffersNoSave)
{
    const QString wall = writeNoChart(QDir(photos.path()).filePath(QStringLiteral("wall.png")));
    ASSERT_FALSE(wall.isEmpty());
    struct Case
    {
        int family;
        const char* chart;
        int sample;
        const char* resultWindow;
        int code;
        const char* words;   // what the English text says the run missed
    } cases[] = {
        {7, "ScaleCard", 1, "fovResult", TARVO_ERROR_FOV_NO_SCALE_CARD, "scale card"},
        {5, "ColorChecker24", 0, "colorRestoreSeka", TARVO_ERROR_CHART_NOT_FOUND, "No candidate patches"},
    };
    for (const Case& c : cases) {
        p.rec.messages.clear();
        QQuickWindow* dlg = p.choose(c.family, QString::fromLatin1(c.chart), c.sample);
        ASSERT_NE(dlg, nullptr) << c.chart;
        if (c.family == 5) {
            QQuickItem* box = item(dlg, "autoCheck");
            ASSERT_TRUE(waitLong([&] { return box && box->isVisible() && box->width() > 0; }));
            if (!box->property("checked").toBool())
                click(dlg, box);
            ASSERT_TRUE(waitLong([&] { return box->property("checked").toBool(); }));
        } else {
            // The card's distance; the angles are to come from the photograph.
            QQuickItem* input = visualChild(item(dlg, "distance"), QStringLiteral("input"));
            ASSERT_NE(input, nullptr);
            ASSERT_TRUE(waitLong([&] { return input->isVisible() && input->width() > 0; }));
            click(dlg, input);
            QTest::keyClick(dlg, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(dlg, Qt::Key_Backspace);
            for (const char* k = "300"; *k; ++k)
                QTest::keyClick(dlg, *k);
            QTest::keyClick(dlg, Qt::Key_Tab);
        }
        ASSERT_TRUE(p.confirmAndOpen(dlg, wall)) << c.chart;
        // The reason, in the operator's language, as soon as the run gave up.
        ASSERT_TRUE(waitLong([&] { return !p.rec.messages.isEmpty(); })) << c.chart;
        const auto& msg = p.rec.messages.last();
        EXPECT_EQ(msg.kind, Notifier::Critical) << c.chart;
        EXPECT_TRUE(msg.text.startsWith(errorText(c.code))) << msg.text.toStdString();
        EXPECT_TRUE(msg.text.contains(QLatin1String(c.words))) << msg.text.toStdString();
        // No figures and nothing to save.
        QTest::qWait(300);
        EXPECT_EQ(visibleWindow(c.resultWindow), nullptr) << c.chart;
        EXPECT_EQ(visibleWindow("saveWindow"), nullptr) << c.chart;
        QQuickWindow* autoWin = anyWindow("autoAnalysisPage");
        ASSERT_NE(autoWin, nullptr);
        EXPECT_EQ(autoWin->findChild<QObject*>(QStringLiteral("autoSaveLoader"))->property("item").value<QObject*>(),
                  nullptr)
            << c.chart;
        EXPECT_FALSE(QFileInfo::exists(QDir(photos.path()).filePath(QStringLiteral("Results")))) << c.chart;
    }
}
