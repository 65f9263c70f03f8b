// The manual capture of the grey-step, distortion, colour and white-balance
// charts, driven from the real main window (started in-process as start-up
// starts it) on a virtual X display: the chart is chosen and its settings
// confirmed, a rendered photograph is picked in the file dialog, the chart outline is dragged
// over the capture picture with the mouse, the adjust dialog starts the
// analysis, the result windows open, and the save window writes the files,
// which are read back. Screenshots: capture_*.png in the working folder.
#include "CaptureRoad.h"

TEST_F(ManualCapture, DistortionGridIsCapturedAnalysedAndReported)
{
    // A grid of 36-pixel pitch through a barrel lens (k 0.06).
    lenscharts::Lens lens{cv::Size(900, 700), 0.06};
    const lenscharts::GridChart g = distortionGrid();
    const QStringList lines = distortionReport(QStringLiteral("Grid"), lenscharts::drawGrid(lens, g),
                                               QStringLiteral("grid.png"), QStringLiteral("distortion"));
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
    QQuickWindow* dlg = p.choose(3, QStringLiteral("GrayScale"));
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
    QQuickItem* caproi = openCapture(3, QStringLiteral("GrayScale"), ch.image, QStringLiteral("grey.png"));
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

TEST_F(ManualCapture, AFileThatIsNoPictureStopsWithAMessageAndTheMainWindowStaysUsable)
{
    QByteArray png;
    {
        std::vector<uchar> bytes;
        ASSERT_TRUE(cv::imencode(".png", cv::Mat(300, 400, CV_8UC1, cv::Scalar(128)), bytes));
        png = QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    }
    const struct { const char* file; QByteArray bytes; } cases[] = {
        {"notes.png", QByteArray("these are notes, not a picture\n")},
        {"cut.png", png.left(png.size() / 3)},
        {"empty.jpg", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = photos.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(tarvotest::writeBytes(path, c.bytes));
        p.rec.messages.clear();
        QQuickWindow* dlg = p.choose(4, QStringLiteral("Grid"));
        ASSERT_NE(dlg, nullptr);
        confirm(dlg);
        ASSERT_TRUE(pickFile(path));
        ASSERT_TRUE(waitUntil([&] { return !p.rec.messages.isEmpty(); }, 10000));
        EXPECT_EQ(p.rec.messages.first().kind, Notifier::Critical);
        EXPECT_TRUE(p.rec.messages.first().text.contains(path)) << p.rec.messages.first().text.toStdString();
        QTest::qWait(300);
        QQuickWindow* page = nullptr;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->objectName() == QLatin1String("analysisPage") && w->isVisible())
                page = qobject_cast<QQuickWindow*>(w);
        EXPECT_EQ(page, nullptr) << "the analysis page opened without a photograph";
        EXPECT_TRUE(p.main->isVisible());
    }
    // The window is still usable: a real photograph of the chart opens its page.
    lenscharts::GridChart g;
    QQuickItem* caproi = openCapture(4, QStringLiteral("Grid"), lenscharts::drawGrid({cv::Size(900, 700), 0.0}, g),
                                     QStringLiteral("grid.png"));
    EXPECT_NE(caproi, nullptr);
}
