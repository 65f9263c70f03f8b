/*
 * Resolves the application folder; setting an empty override restores the executable's directory.
 */
#include "AppFolder.h"

#include <QCoreApplication>

namespace {
QString s_override;
}

QString appFolder()
{
    return s_override.isEmpty() ? QCoreApplication::applicationDirPath() : s_override;
}

void setAppFolder(const QString& folder)
{
    s_override = folder;
}
