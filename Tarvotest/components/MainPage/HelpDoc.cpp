/*
 * Keeps the manual's path, preset to the application folder, and opens it on request. openHelpDoc
 * checks the file first, then asks the desktop, and each of the two failures gets its own log
 * entry and warning.
 */
#include "HelpDoc.h"

#include "AppFolder.h"

#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

HelpDoc::HelpDoc(QObject* parent)
    : QObject(parent)
    , szHelpPath(QDir(appFolder()).filePath(manualName()))
{
}

QString HelpDoc::manualName() { return QStringLiteral("Zentak图像质量综合测试软件tarvotest使用说明书.html"); }

void HelpDoc::setSzHelpPath(QString szHelp)
{
    szHelpPath = szHelp;
    emit szHelpPathChanged();
}

bool HelpDoc::openHelpDoc()
{
    FUNCTION_TRACE;
    Logger::instance()->logToConsole(LOG_DEBUG, "help doc:%s", szHelpPath.toUtf8().constData());
    // Checked first so that a missing file is reported as missing, not as the lack of a program to
    // open it.
    if (!isFileExist(szHelpPath)) {
        logBoth(LOG_ERROR, QStringLiteral("help doc not exist"));
        notifyWarning(tr("提示"), tr("找不到使用说明书：%1").arg(QDir::toNativeSeparators(szHelpPath)));
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(szHelpPath))) {
        logBoth(LOG_ERROR, QStringLiteral("open help doc failed"));
        notifyWarning(tr("提示"), tr("没有能打开使用说明书的程序，文件在：%1").arg(QDir::toNativeSeparators(szHelpPath)));
        return false;
    }
    return true;
}
