#include "DialogNotifier.h"

#include "BoundedMessageBox.h"

#include <QFileDialog>

bool DialogNotifier::message(Kind kind, const QString& title, const QString& text)
{
    // Bounded by the available screen however long the message is (a save
    // that failed for many files lists every one of them).
    BoundedMessageBox box(kind, title, text);
    return box.exec() == QDialog::Accepted;
}

QString DialogNotifier::openFileName(const QString& title, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(nullptr, title, dir, filter);
}

QString DialogNotifier::saveFileName(const QString& title, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(nullptr, title, dir, filter);
}

QString DialogNotifier::existingDirectory(const QString& title, const QString& dir)
{
    return QFileDialog::getExistingDirectory(nullptr, title, dir);
}
