#pragma once
// The application folder: where config.ini, Charts/ and the program's own
// settings files live, for the program and every library under it. It is
// QCoreApplication::applicationDirPath() unless a test has put another folder
// in its place.
#include <QString>

// The folder in use (the override when one is set).
QString appFolder();
// Puts FOLDER in place of the executable's folder; an empty text restores it.
void setAppFolder(const QString& folder);
