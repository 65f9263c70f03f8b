// Paints the pictures of the program's windows (logo, family icons, header,
// paging dot, window buttons, backgrounds, the grey-chart thumbnails of the
// settings page, the arrow and magnifier buttons of the adjustment dialogs)
// into a folder, from which they are compiled into the
// program's resources. Usage: ProgramPictures <output folder>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// Set once by main before the first save, which resolves every relative picture name against it.
QString g_out;

// The suffix of rel selects the file format, since QImage::save is given no explicit one, and rel
// may name subfolders, which are created on the way. The result of mkpath is not tested: if the
// folder could not be made, the image save fails and reports the path.
bool save(const QImage& img, const QString& rel)
{
    const QString path = QDir(g_out).filePath(rel);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage blank(int w, int h, QColor fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so the fill is needed even for a fully transparent
    // picture.
    img.fill(fill);
    return img;
}

void paint(QImage& img, const std::function<void(QPainter&)>& f)
{
    // The painter lives only inside this function, so painting has ended by the time the caller
    // converts or returns the image. The callback must not keep the reference it receives.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    f(p);
}

// These two colours are shared by several pictures; changing one recolours all of its users,
// including the family icons.
const QColor kAccent(0x3f, 0xc1, 0xd9);
const QColor kLight(0xe8, 0xee, 0xf4);

// A lens: circles in the accent colour.
QImage logo()
{
    QImage img = blank(48, 55);
    paint(img, [](QPainter& p) {
        p.setPen(QPen(kLight, 3));
        p.setBrush(QColor(0x23, 0x2a, 0x33));
        // The three large circles share the centre (24, 27): 3 + 42/2, 11 + 26/2 and 19 + 10/2 all
        // give x = 24. The outer pen reaches 1.5 pixels beyond its circle, to x = 46.5, and still
        // fits the width of 48.
        p.drawEllipse(QRectF(3, 6, 42, 42));
        p.setPen(QPen(kAccent, 2));
        p.drawEllipse(QRectF(11, 14, 26, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(QRectF(19, 22, 10, 10));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(21, 24, 3, 3));
    });
    return img;
}

QImage lettering(int w, int h, int px)
{
    QImage img = blank(w, h);
    paint(img, [&](QPainter& p) {
        QFont f(QStringLiteral("DejaVu Sans"));
        // A size in pixels rather than points keeps the lettering independent of the screen
        // resolution. The name has to fit w by h, because the image border cuts off whatever
        // exceeds it.
        f.setPixelSize(px);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kLight);
        p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QStringLiteral("Tarvotest"));
    });
    return img;
}

// One small icon per chart family, in family order.
QImage familyIcon(int family)
{
    QImage img = blank(29, 28);
    paint(img, [family](QPainter& p) {
        // The margin of about 2 pixels keeps the 1.5-pixel pen from being cut at the border. The
        // area runs from x = 2 to 27 and from y = 2 to 26.
        const QRectF r(2, 2, 25, 24);
        p.setPen(QPen(kLight, 1.5));
        p.setBrush(Qt::NoBrush);
        // The case numbers must stay in step with the icons array in main, which ties each index
        // to a file name.
        switch (family) {
        case 0: {   // resolution: a slanted edge
            p.drawRect(r);
            QPainterPath path;
            // The edge runs from x = 11 at the top to x = 16 at the bottom, 5 pixels over a height
            // of 24, or about 12 degrees from the vertical.
            path.moveTo(r.left() + 9, r.top());
            path.lineTo(r.right(), r.top());
            path.lineTo(r.right(), r.bottom());
            path.lineTo(r.left() + 14, r.bottom());
            path.closeSubpath();
            p.fillPath(path, kLight);
            break;
        }
        case 1: {   // combined: edges around a grey strip
            p.drawRect(r);
            // A pitch of 5.5 with a width of 5 leaves half-pixel gaps; the last patch ends at x =
            // 26.5, just inside the frame. The brightness values are 60, 120, 180 and 240.
            for (int i = 0; i < 4; ++i)
                p.fillRect(QRectF(r.left() + 3 + i * 5.5, r.top() + 9, 5, 6), QColor::fromHsv(0, 0, 60 + i * 60));
            p.fillRect(QRectF(r.left() + 3, r.top() + 2, 6, 5), kLight);
            p.fillRect(QRectF(r.right() - 9, r.bottom() - 7, 6, 5), kLight);
            break;
        }
        case 2:     // dynamic range: a ring of steps
            // drawPie takes sixteenths of a degree, so each sector spans 45 * 16 = 720 units and
            // eight close the circle. They run counter-clockwise from three o'clock, with
            // brightness rising from 30 to 240.
            for (int i = 0; i < 8; ++i) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor::fromHsv(0, 0, 30 + i * 30));
                p.drawPie(r, i * 45 * 16, 45 * 16);
            }
            break;
        case 3:     // grey steps
            // The extra 0.5 of width makes neighbouring steps overlap, which hides the seams that
            // antialiasing would leave at fractional edges. Brightness falls from 255 to 255 - 5 *
            // 45 = 30.
            for (int i = 0; i < 6; ++i)
                p.fillRect(QRectF(r.left() + i * r.width() / 6, r.top() + 4, r.width() / 6 + 0.5, r.height() - 8),
                           QColor::fromHsv(0, 0, 255 - i * 45));
            break;
        case 4: {   // distortion: a barrel grid
            // The control point is shifted by (t - 0.5) * 8, that is by -4, -1.33, 1.33 and 4
            // pixels for the four lines. A quadratic curve passes halfway to its control point, so
            // the outer lines bulge by 2 pixels, exactly to the image border, and the inner ones
            // by less.
            for (int i = 0; i <= 3; ++i) {
                const double t = i / 3.0;
                QPainterPath h, v;
                h.moveTo(r.left(), r.top() + t * r.height());
                h.quadTo(r.center().x(), r.top() + t * r.height() + (t - 0.5) * 8, r.right(), r.top() + t * r.height());
                v.moveTo(r.left() + t * r.width(), r.top());
                v.quadTo(r.left() + t * r.width() + (t - 0.5) * 8, r.center().y(), r.left() + t * r.width(), r.bottom());
                p.drawPath(h);
                p.drawPath(v);
            }
            break;
        }
        case 5: {   // colour: patches
            const QColor c[] = {QColor(115, 82, 68), QColor(194, 150, 130), QColor(98, 122, 157), QColor(87, 108, 67),
                                QColor(214, 126, 44), QColor(80, 91, 166), QColor(193, 90, 99), QColor(94, 60, 108),
                                QColor(157, 188, 64)};
            // The remainder gives the column and the integer quotient the row: i = 5 lands in
            // column 2, row 1, at x = 19 and y = 10.
            for (int i = 0; i < 9; ++i)
                p.fillRect(QRectF(r.left() + (i % 3) * 8.5, r.top() + (i / 3) * 8, 7.5, 7), c[i]);
            break;
        }
        case 6:     // white balance: a neutral patch with a sun
            p.fillRect(r.adjusted(4, 4, -4, -4), QColor(235, 235, 235));
            // The brush is still NoBrush here, so the circle is only an outline and the neutral
            // patch shows through it.
            p.setPen(QPen(QColor(255, 200, 60), 1.5));
            p.drawEllipse(r.center(), 4, 4);
            break;
        case 7: {   // field of view: an angle
            p.drawLine(QPointF(r.left() + 2, r.bottom()), QPointF(r.right(), r.top() + 2));
            p.drawLine(QPointF(r.left() + 2, r.bottom()), QPointF(r.right(), r.bottom()));
            // Angle 0 points to three o'clock and positive spans turn counter-clockwise, so the
            // arc starts on the horizontal line and rises through 40 degrees.
            p.drawArc(QRectF(r.left() - 8, r.bottom() - 14, 28, 28), 0, 40 * 16);
            break;
        }
        // Takes every index outside 0 to 7; main reaches it with 8. The frame is 6 pixels smaller
        // at the right and bottom to leave room for the pencil.
        default: {  // custom: a pencil over a frame
            p.drawRect(r.adjusted(0, 0, -6, -6));
            p.setPen(QPen(kAccent, 3));
            p.drawLine(QPointF(r.right() - 12, r.bottom() - 2), QPointF(r.right(), r.top() + 10));
            break;
        }
        }
    });
    return img;
}

// Header above the thumbnails: a banner with the program's name and small
// chart motifs on the right.
QImage header()
{
    QImage img = blank(746, 203);
    paint(img, [](QPainter& p) {
        QLinearGradient g(0, 0, 746, 203);
        g.setColorAt(0, QColor(0x2b, 0x33, 0x3f));
        g.setColorAt(1, QColor(0x1a, 0x4a, 0x5c));
        QPainterPath frame;
        frame.addRoundedRect(QRectF(0, 0, 746, 203), 6, 6);
        // Only the rounded frame is filled, so the four corners outside it stay transparent.
        p.fillPath(frame, g);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(46);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kLight);
        p.drawText(QRect(30, 28, 420, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarvotest"));
        f.setPixelSize(17);
        f.setBold(false);
        // The painter holds its own copy of the font, so changes to f take effect only after it is
        // set again.
        p.setFont(f);
        p.setPen(kAccent);
        p.drawText(QRect(32, 88, 440, 30), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Camera image quality from test charts"));
        // Siemens star.
        const QPointF c(560, 95);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 240, 240));
        p.drawEllipse(c, 62, 62);
        p.setBrush(QColor(30, 30, 30));
        // The circle is divided into 36 sectors of 10 degrees; stepping by 2 paints 18 dark ones
        // and leaves the light disc visible between them.
        for (int i = 0; i < 36; i += 2)
            p.drawPie(QRectF(c.x() - 62, c.y() - 62, 124, 124), i * 10 * 16, 10 * 16);
        // Colour patches.
        const QColor cc[] = {QColor(115, 82, 68), QColor(194, 150, 130), QColor(98, 122, 157), QColor(87, 108, 67),
                             QColor(214, 126, 44), QColor(80, 91, 166)};
        // Two columns and three rows at a pitch of 34, which leaves 4 pixels between patches: i =
        // 3 lands at (684, 72). The star ends at x = 622, clear of the first column at 650.
        for (int i = 0; i < 6; ++i)
            p.fillRect(QRectF(650 + (i % 2) * 34, 38 + (i / 2) * 34, 30, 30), cc[i]);
    });
    return img;
}

QImage dot()
{
    QImage img = blank(15, 19);
    paint(img, [](QPainter& p) {
        p.setPen(QPen(kLight, 1));
        p.setBrush(kAccent);
        // The half-pixel offsets put the centre at (7.5, 9.5), the exact middle of the 15 by 19
        // image.
        p.drawEllipse(QRectF(2.5, 4.5, 10, 10));
    });
    return img;
}

QImage windowButton(int w, int h, int kind)
{
    QImage img = blank(w, h);
    paint(img, [&](QPainter& p) {
        p.setPen(QPen(kLight, 1.6));
        const QRectF r(3, 2, w - 6, h - 4);
        // Kind 0 draws a line at the bottom, 1 a rectangle and any other value a diagonal cross.
        // The insets of 3 and 2 pixels keep the strokes off the border.
        if (kind == 0)
            p.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
        else if (kind == 1)
            p.drawRect(r);
        else {
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.bottomLeft(), r.topRight());
        }
    });
    return img;
}

QImage background()
{
    QImage img = blank(200, 200, QColor(0x33, 0x3b, 0x47));
    paint(img, [](QPainter& p) {
        QLinearGradient g(0, 0, 0, 200);
        g.setColorAt(0, QColor(0x3a, 0x44, 0x52));
        g.setColorAt(1, QColor(0x1f, 0x24, 0x2b));
        // The gradient is opaque and covers the whole image, so nothing of the initial fill colour
        // remains.
        p.fillRect(QRect(0, 0, 200, 200), g);
        p.setPen(QPen(QColor(0x50, 0x5c, 0x6c), 2));
        // A 2-pixel pen centred on x = 1 and x = 199 covers exactly the outermost two pixels on
        // each side.
        p.drawRect(QRect(1, 1, 198, 198));
    });
    // The result is saved as JPEG, which has no alpha channel; RGB32 drops it beforehand, and no
    // pixel is transparent at this point.
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage smallMark()
{
    QImage img = blank(16, 16);
    paint(img, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 7, 8, 2));
    });
    return img;
}

QImage cross()
{
    QImage img = blank(21, 21);
    paint(img, [](QPainter& p) {
        p.setPen(QPen(QColor(255, 0, 0), 1.5));
        // The position 10.5 is the middle of pixel 10 in a side of 21, so the 1.5-pixel line fills
        // that pixel and spills equally onto both neighbours.
        p.drawLine(QPointF(10.5, 1), QPointF(10.5, 20));
        p.drawLine(QPointF(1, 10.5), QPointF(20, 10.5));
    });
    return img;
}

// A grey-step chart: COLS x ROWS steps of falling brightness.
QImage greyChart(int cols, int rows)
{
    const int w = 200, h = rows == 1 ? 60 : 120;
    QImage img = blank(w, h, QColor(128, 128, 128));
    paint(img, [&](QPainter& p) {
        const int n = cols * rows;
        // The grey surround stays visible as a 5-pixel border. Both cols and rows must be at least
        // 1, since they are divisors here.
        const double cw = (w - 10.0) / cols, ch = (h - 10.0) / rows;
        for (int i = 0; i < n; ++i) {
            // Runs linearly from 245 down to 10, truncated to whole values. With 9 columns and 2
            // rows, the second row starts at i = 9 with 245 - 235 * 9 / 17 = 120. The max avoids a
            // division by zero for a chart of one step.
            const int v = int(245 - 235.0 * i / std::max(1, n - 1));
            p.fillRect(QRectF(5 + (i % cols) * cw, 5 + (i / cols) * ch, cw, ch), QColor(v, v, v));
        }
    });
    return img.convertToFormat(QImage::Format_RGB32);
}

// Black outline of an arrow pointing in DIR (0 up, 1 down, 2 left, 3 right)
// on white, SIDE pixels square, with a 16-colour palette.
QImage arrow(int dir, int side)
{
    QImage img = blank(side, side, Qt::white);
    paint(img, [&](QPainter& p) {
        // The origin moves to the centre before the rotation, so the arrow turns about the middle
        // of the image instead of its corner.
        p.translate(side / 2.0, side / 2.0);
        // The path below points up. Positive angles turn clockwise on screen, so 90 gives right,
        // which is also the result for any dir above 2.
        p.rotate(dir == 0 ? 0 : dir == 1 ? 180 : dir == 2 ? -90 : 90);
        // Half the side less a margin of 4 for the 3-pixel pen: 32 for a side of 72 and 26 for a
        // side of 60.
        const double s = side / 2.0 - 4;
        QPainterPath path;
        path.moveTo(0, -s);
        path.lineTo(s, 0);
        path.lineTo(s * 0.4, 0);
        path.lineTo(s * 0.4, s);
        path.lineTo(-s * 0.4, s);
        path.lineTo(-s * 0.4, 0);
        path.lineTo(-s, 0);
        path.closeSubpath();
        p.setPen(QPen(Qt::black, 3));
        p.drawPath(path);
    });
    QVector<QRgb> palette;
    // Steps of 17 reach 15 * 17 = 255, so the palette holds pure black and pure white; the greys
    // of the smoothed edges are reduced to these 16 levels.
    for (int i = 0; i < 16; ++i)
        palette << qRgb(i * 17, i * 17, i * 17);
    return img.convertToFormat(QImage::Format_Indexed8, palette);
}

// A magnifier glass with a plus (PLUS) or a minus in its lens.
QImage magnifier(bool plus)
{
    QImage img = blank(279, 276, Qt::white);
    paint(img, [&](QPainter& p) {
        p.setPen(QPen(QColor(40, 40, 40), 18, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(QColor(230, 240, 250, 200));
        p.drawEllipse(QPointF(110, 110), 85, 85);
        // The handle starts about 92 pixels from the lens centre, within the rim that spans 76 to
        // 94, so the two join without a gap. Its round cap ends near x = 269, inside the width of
        // 279.
        p.drawLine(QPointF(175, 175), QPointF(260, 258));
        p.setPen(QPen(QColor(40, 40, 40), 16, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(70, 110), QPointF(150, 110));
        // The plus adds an upright bar as long as the level one, both centred on the lens at (110,
        // 110).
        if (plus)
            p.drawLine(QPointF(110, 70), QPointF(110, 150));
    });
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which chooses its platform plugin on construction.
    // The offscreen plugin lets the tool run without a display, while the application object is
    // still needed for drawing text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Tested after the application object is built, because that removes the options Qt itself
    // recognises from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: ProgramPictures <output folder>\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    // The && chain stops at the first failure: later pictures are not even painted, while files
    // already written stay in the folder.
    bool ok = save(logo(), QStringLiteral("pic_10.png")) && save(lettering(100, 30, 17), QStringLiteral("pic_23.png"))
              && save(lettering(150, 50, 24), QStringLiteral("Zentak.jpg"));
    const char* icons[] = {"pic11.png", "pic12.png", "pic16.png", "pic18.png", "pic23.png",
                           "pic26.png", "pic28.png", "pic30.png", "pic33.png"};
    // The limit has to equal the length of icons; index 8 selects the default drawing of
    // familyIcon.
    for (int i = 0; i < 9; ++i)
        ok = ok && save(familyIcon(i), QString::fromLatin1(icons[i]));
    ok = ok && save(header(), QStringLiteral("pic_13.png")) && save(dot(), QStringLiteral("pic_62.png"))
         && save(windowButton(17, 13, 0), QStringLiteral("pic_03.png"))
         && save(windowButton(19, 14, 1), QStringLiteral("pic_05.png"))
         && save(windowButton(18, 14, 2), QStringLiteral("pic_07.png"))
         && save(background(), QStringLiteral("background/backround.jpg"))
         && save(smallMark(), QStringLiteral("pic_44.png")) && save(cross(), QStringLiteral("cross.png"))
         && save(greyChart(20, 1), QStringLiteral("thumbnail/GrayChartSet/Q13.jpg"))
         && save(greyChart(9, 2), QStringLiteral("thumbnail/GrayChartSet/RM1101.png"))
         && save(greyChart(11, 2), QStringLiteral("thumbnail/GrayChartSet/RM1102.png"))
         && save(greyChart(13, 2), QStringLiteral("thumbnail/GrayChartSet/RM1103.png"))
         && save(greyChart(20, 2), QStringLiteral("thumbnail/GrayChartSet/RM1104.png"))
         && save(greyChart(10, 2), QStringLiteral("thumbnail/GrayChartSet/RM1105.png"));
    // The order has to match the dir values of arrow. For d = 2 the loop writes leftl.bmp with a
    // side of 72 and lefts.bmp with a side of 60.
    const char* arrows[] = {"up", "down", "left", "right"};
    for (int d = 0; d < 4; ++d)
        ok = ok && save(arrow(d, 72), QStringLiteral("btnicon/%1l.bmp").arg(QLatin1String(arrows[d])))
             && save(arrow(d, 60), QStringLiteral("btnicon/%1s.bmp").arg(QLatin1String(arrows[d])));
    ok = ok && save(magnifier(true), QStringLiteral("toolbaricon/enlarge_icon.bmp"))
         && save(magnifier(false), QStringLiteral("toolbaricon/narrow_icon.bmp"));
    // The exit status tells a calling build step the outcome: 0 when everything was written, 1
    // when a save failed, and 2 above for wrong usage.
    return ok ? 0 : 1;
}
