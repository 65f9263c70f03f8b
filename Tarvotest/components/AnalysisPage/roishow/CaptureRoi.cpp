/*
 * Lets the user drag a rectangle over a still picture and emits the piece cut from it. The mouse
 * handlers only record the two corner points; painting cuts the piece between them, and the Return
 * key sends the last piece painted.
 */
#include "CaptureRoi.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <cstdlib>

CaptureRoi::CaptureRoi(QWidget* parent)
    : QWidget(parent)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Grabbed in the constructor, before this widget can be on the screen and in its own picture.
    // Without a screen the background stays null.
    m_background = screen ? screen->grabWindow(0) : QPixmap();
    setUp();
}

CaptureRoi::CaptureRoi(const QPixmap& background, QWidget* parent)
    : QWidget(parent)
    , m_background(background)
{
    setUp();
}

CaptureRoi::~CaptureRoi() = default;

void CaptureRoi::setUp()
{
    setAttribute(Qt::WA_MouseTracking);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowActive);
    m_screenWidth = m_background.width();
    m_screenHeight = m_background.height();
}

void CaptureRoi::StartCaptureRoi()
{
}

QRect CaptureRoi::selection(const QPoint& begin, const QPoint& end)
{
    const int x = std::min(begin.x(), end.x());
    const int y = std::min(begin.y(), end.y());
    int w = std::abs(begin.x() - end.x());
    int h = std::abs(begin.y() - end.y());
    // Dragging from (50, 40) to (20, 40) gives x 20, y 40, width 30 and height 3.
    if (w == 0)
        w = 3;
    if (h == 0)
        h = 3;
    return QRect(x, y, w, h);
}

void CaptureRoi::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = true;
        m_beginPoint = event->localPos().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void CaptureRoi::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bPressed) {
        m_endPoint = event->localPos().toPoint();
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CaptureRoi::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bPressed) {
        m_endPoint = event->localPos().toPoint();
        m_bPressed = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void CaptureRoi::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The piece outlives the drag, so it can be sent after the button is released; it is null
        // if no drag was painted.
        emit signalCompleteCapture(m_capture.copy());
        close();
    }
}

void CaptureRoi::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // The painter is a member, so each begin needs its end within the same paint event.
    m_painter.begin(this);
    m_painter.setPen(QPen(QBrush(Qt::green), 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    m_painter.drawPixmap(0, 0, m_background);
    m_painter.fillRect(m_background.rect(), QColor(0, 0, 0, 100));
    if (m_bPressed) {
        const QRect sel = selection(m_beginPoint, m_endPoint);
        m_capture = m_background.copy(sel);
        // Drawn over the dimmed background, which makes the selection look bright.
        m_painter.drawPixmap(sel.topLeft(), m_capture);
        m_painter.drawRect(sel);
    }
    m_painter.end();
}
