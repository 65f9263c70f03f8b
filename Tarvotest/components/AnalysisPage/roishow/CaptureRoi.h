#pragma once
// A frameless widget for cutting a rectangle out of the screen: it takes a
// picture of the whole desktop when made, shows it dimmed from its own
// top-left corner, shows the rectangle dragged with the left button undimmed
// with a green outline, and hands the piece out on Return or Enter
// (signalCompleteCapture); Escape closes it without a piece.
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class CaptureRoi : public QWidget
{
    Q_OBJECT

public:
    explicit CaptureRoi(QWidget* parent = nullptr);
    // The same over a given BACKGROUND in place of the desktop grab.
    CaptureRoi(const QPixmap& background, QWidget* parent = nullptr);
    ~CaptureRoi() override;

    // Selection from the begin and end points: the smaller x and y, the
    // absolute differences as size, a size of 0 taken as 3 pixels.
    static QRect selection(const QPoint& begin, const QPoint& end);

    const QPixmap& background() const { return m_background; }
    const QPixmap& capture() const { return m_capture; }
    bool isPressed() const { return m_bPressed; }

signals:
    void signalCompleteCapture(QPixmap captureimg);

public slots:
    void StartCaptureRoi();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUp();

    bool m_bPressed = false;
    QPixmap m_background;
    QPixmap m_capture;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    QPoint m_beginPoint;
    QPoint m_endPoint;
    QPainter m_painter;
};
