#include "BoundedMessageBox.h"

#include "ScreenArea.h"

#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QStyle::StandardPixmap iconOf(Notifier::Kind kind)
{
    switch (kind) {
    case Notifier::Warning:
        return QStyle::SP_MessageBoxWarning;
    case Notifier::Critical:
        return QStyle::SP_MessageBoxCritical;
    case Notifier::Question:
        return QStyle::SP_MessageBoxQuestion;
    case Notifier::Information:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

} // namespace

BoundedMessageBox::BoundedMessageBox(Notifier::Kind kind, const QString& title, const QString& text)
{
    setObjectName(QStringLiteral("messageBox"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);

    m_icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(iconOf(kind), nullptr, this).pixmap(iconSize, iconSize));
    m_icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // A read-only text area in place of a label: it wraps anywhere when a
    // line cannot break between words, scrolls when it is taller than the
    // room, and lets the operator select and copy the text.
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("messageText"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->viewport()->setAutoFillBackground(false);
    m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text->document()->setDocumentMargin(0);
    m_text->setPlainText(text);

    if (kind == Notifier::Question) {
        m_buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
        m_buttons->button(QDialogButtonBox::Yes)->setText(tr("是"));
        m_buttons->button(QDialogButtonBox::No)->setText(tr("否"));
        m_buttons->button(QDialogButtonBox::No)->setDefault(true);
        m_buttons->button(QDialogButtonBox::No)->setFocus();
    } else {
        m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        m_buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
        m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        m_buttons->button(QDialogButtonBox::Ok)->setFocus();
    }
    m_buttons->setObjectName(QStringLiteral("messageButtons"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row, 1);
    column->addWidget(m_buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    fitToScreen();
}

void BoundedMessageBox::fitToScreen()
{
    const QSize avail = availableScreenSize();
    QPoint origin(0, 0);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        origin = screen->availableGeometry().topLeft();
    const int maxBoxW = std::max(200, avail.width() - kFrameRoomX);
    const int maxBoxH = std::max(150, avail.height() - kFrameRoomY);

    // What the box needs besides the text: margins, the icon, spacing, the
    // button row.
    QLayout* column = layout();
    const QMargins m = column->contentsMargins();
    const int spacing = std::max(0, column->spacing());
    const int iconW = m_icon->sizeHint().width();
    const int buttonsH = m_buttons->sizeHint().height();
    const int otherW = m.left() + m.right() + iconW + spacing;
    const int otherH = m.top() + m.bottom() + buttonsH + spacing;
    const int scrollW = m_text->verticalScrollBar()->sizeHint().width();

    // The text as wide as its longest line (with one pixel against rounding),
    // no wider than the room, at least as wide as the buttons.
    const QFontMetricsF fm(m_text->font());
    qreal longest = 0;
    for (const QString& line : m_text->toPlainText().split(QLatin1Char('\n')))
        longest = std::max(longest, fm.horizontalAdvance(line));
    const int roomW = maxBoxW - otherW;
    int textW = std::min(static_cast<int>(std::ceil(longest)) + 2, roomW);
    textW = std::max(textW, m_buttons->sizeHint().width() - iconW - spacing);
    textW = std::max(textW, 100);

    // The height of the text laid out at that width, measured on a copy
    // (the text area lays its own document out at its current width).
    QTextDocument measure;
    measure.setDefaultFont(m_text->font());
    measure.setDocumentMargin(m_text->document()->documentMargin());
    QTextOption wrap = measure.defaultTextOption();
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    measure.setDefaultTextOption(wrap);
    measure.setPlainText(m_text->toPlainText());
    measure.setTextWidth(textW);
    int textH = static_cast<int>(std::ceil(measure.size().height()));
    const int roomH = maxBoxH - otherH;
    if (textH > roomH) {
        // Taller than the room: the text scrolls beside its scroll bar, which
        // takes its width from the text when the box is as wide as it can be.
        textW = std::min(textW + scrollW, roomW);
        textH = roomH;
    }
    m_text->setFixedSize(textW, std::max(textH, fm.height() > 0 ? static_cast<int>(std::ceil(fm.height())) : 1));

    adjustSize();
    const QSize box = size();
    move(origin.x() + (avail.width() - box.width()) / 2, origin.y() + (avail.height() - box.height()) / 2);
}
