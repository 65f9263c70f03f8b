#include "DialogNotifier.h"

#include <QFileDialog>
#include <QMessageBox>

bool DialogNotifier::message(Kind kind, const QString& title, const QString& text)
{
    switch (kind) {
    case Information:
        return QMessageBox::information(nullptr, title, text, QMessageBox::Ok, QMessageBox::Ok) == QMessageBox::Ok;
    case Warning:
        return QMessageBox::warning(nullptr, title, text, QMessageBox::Ok, QMessageBox::Ok) == QMessageBox::Ok;
    case Critical:
        return QMessageBox::critical(nullptr, title, text, QMessageBox::Ok, QMessageBox::Ok) == QMessageBox::Ok;
    case Question:
        return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }
    return false;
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
