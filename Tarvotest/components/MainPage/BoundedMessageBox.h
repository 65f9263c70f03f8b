#pragma once
// The program's message box: as wide as the message's longest line, at most
// as wide as the available screen, where longer lines wrap (anywhere when a
// line has no break, as a long path has none); at most as high as the
// available screen, where a longer message scrolls in its text area, so that
// the buttons are always on the screen. Application-modal, without parent,
// centred on the available screen.
#include "Notifier.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QTextEdit;

class BoundedMessageBox : public QDialog
{
    Q_OBJECT
public:
    BoundedMessageBox(Notifier::Kind kind, const QString& title, const QString& text);

    // Room left around the box on the available screen for the window
    // manager's frame and title bar.
    static constexpr int kFrameRoomX = 32;
    static constexpr int kFrameRoomY = 100;

    QTextEdit* textArea() const { return m_text; }
    QDialogButtonBox* buttonBox() const { return m_buttons; }

private:
    // Sizes the text area and the box to the message and the available
    // screen, and centres the box on it.
    void fitToScreen();

    QLabel* m_icon = nullptr;
    QTextEdit* m_text = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
